// Feeds the .REP reader and its rewrites hostile input. The first byte picks
// the change (append, delete, replace a text, or read the rest as the .REP's
// ZIP), the second the reply; the rest is the reply message file. Every
// change must keep every other reply's bytes exactly, wherever they move.
#include "engine/qwk/qwk_messages.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_reply.h"
#include "engine/qwk/qwk_reply_edit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace olv::qwk;

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool sameBytes(std::span<const unsigned char> a, ReplyExtent inA, std::span<const unsigned char> b,
               ReplyExtent inB) {
    return inA.size == inB.size &&
           std::equal(a.begin() + static_cast<std::ptrdiff_t>(inA.at),
                      a.begin() + static_cast<std::ptrdiff_t>(inA.at + inA.size),
                      b.begin() + static_cast<std::ptrdiff_t>(inB.at));
}

// The extents lie in the file, after the first record, in order, apart.
void checkExtents(std::span<const unsigned char> file, const std::vector<ReplyExtent>& extents) {
    std::size_t end = recordSize;
    for (const ReplyExtent& e : extents) {
        require(e.at >= end && e.size >= recordSize && e.size % recordSize == 0 &&
                e.at + e.size <= file.size());
        end = e.at + e.size;
    }
}

// After replacing reply `changed` (or deleting it, when `added` is 0) the
// other replies are where they were, moved by the change in size, and hold
// the same bytes.
void checkOthersKept(std::span<const unsigned char> before, const std::vector<ReplyExtent>& old,
                     std::size_t changed, std::span<const unsigned char> after, std::size_t added) {
    const std::vector<ReplyExtent> now = replyExtents(after);
    checkExtents(after, now);
    require(now.size() == old.size() - (added == 0 ? 1 : 0));
    for (std::size_t i = 0, j = 0; i < old.size(); ++i) {
        if (i == changed) {
            j += added == 0 ? 0 : 1;
            continue;
        }
        ReplyExtent moved = old[i];
        if (i > changed) {
            moved.at = moved.at - old[changed].size + added;
        }
        require(now[j].at == moved.at && sameBytes(before, old[i], after, now[j]));
        ++j;
    }
}

QwkReply newReply() {
    QwkReply r;
    r.conference = 7;
    r.to = "A NAME LONGER THAN TWENTY-FIVE CHARACTERS";
    r.from = "FUZZ";
    r.subject = "Fuzzed";
    r.text = "Added\r\n";
    return r;
}

void editMessageFile(unsigned op, std::size_t which, std::span<const unsigned char> file) {
    const std::vector<ReplyExtent> extents = replyExtents(file);
    checkExtents(file, extents);
    const ReplyRead read = readReplies(file, "FUZZ");
    require(read.replies.size() == extents.size());
    if (op == 0) {
        if (file.size() < recordSize || endsInsideAReply(file)) {
            return; // no BBSID record, or a damaged end: the packet refuses to append
        }
        const std::vector<unsigned char> after = withReplyAppended(file, newReply());
        const std::vector<ReplyExtent> now = replyExtents(after);
        require(now.size() == extents.size() + 1);
        for (std::size_t i = 0; i < extents.size(); ++i) {
            require(now[i].at == extents[i].at && sameBytes(file, extents[i], after, now[i]));
        }
        const ReplyRead again = readReplies(after, "FUZZ");
        require(again.replies.back().to == newReply().to &&
                again.replies.back().text == "Added\r\n");
        return;
    }
    if (extents.empty()) {
        return;
    }
    which %= extents.size();
    if (op == 1) {
        checkOthersKept(file, extents, which, withExtentReplaced(file, extents[which]), 0);
        return;
    }
    QwkReply changed = read.replies[which];
    changed.text = "Replaced\r\n";
    const std::vector<unsigned char> bytes = encodeReply(changed);
    const std::vector<unsigned char> after = withExtentReplaced(file, extents[which], bytes);
    checkOthersKept(file, extents, which, after, bytes.size());
    const ReplyRead again = readReplies(after, "FUZZ");
    require(again.replies[which].text == "Replaced\r\n" &&
            again.replies[which].conference == changed.conference &&
            again.replies[which].isPrivate == changed.isPrivate);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::span<const unsigned char> rest(data + 2, size - 2);
    const unsigned op = data[0] % 4;
    if (op == 3) {
        const RepZipRead zip = readRepZip(rest, "FUZZ.MSG", 1 << 20);
        if (zip.status == RepZipStatus::ok) {
            editMessageFile(data[1] % 3, data[1] / 3, zip.message);
        }
        return 0;
    }
    editMessageFile(op, data[1], rest);
    return 0;
}
