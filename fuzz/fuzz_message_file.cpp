// Arbitrary bytes as a captured message file: the whole parse, a text load of
// every message (into the buffer and whole), a Find checked against reading
// every text, and a reply write, in a scratch directory. Aborts when
// a file other than the message file and its reply file is left in the directory. The scratch
// directory lives in memory where the system has a memory file system, since every input creates,
// writes and deletes several files.
#include "engine/board_identity.h"
#include "engine/mbbs/board_find.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/mbbs/reply_file.h"
#include "engine/search/packet_search.h"
#include "engine/search/text_finder.h"
#include "fuzz_capture.h"
#include "fuzz_scratch_dir.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path& scratchDirectory() {
    static const olv::fuzz::ScratchDir directory("msg");
    static const fs::path path = directory.path;
    return path;
}

// The whole text begins with what the buffer holds, and is that text when
// the buffer was not filled.
void checkWholeText(const std::vector<char>& buffer) {
    std::string whole;
    olv::loadWholeMessageText(olv::fuzz::capture().packet, whole);
    const std::string_view held(buffer.data());
    const bool filled = held.size() + 1 == buffer.size();
    if (whole.find('\0') != std::string::npos || !whole.starts_with(held) ||
        (!filled && whole != held)) {
        std::abort();
    }
}

void loadEveryText(olv::MessageFile& file, const std::string& path) {
    std::vector<char> buffer(12000, 'x');
    olv::openMessageText(olv::fuzz::capture().packet, path, buffer);
    for (std::uint16_t i = 0; i < file.conferenceCount; ++i) {
        for (std::uint16_t j = 0; j < file.messageCounts[i]; ++j) {
            file.currentConference = i;
            file.currentMessage = j;
            olv::loadMessageText(olv::fuzz::capture().packet, buffer);
            if (std::memchr(buffer.data(), 0, buffer.size()) == nullptr) {
                std::abort();
            }
            checkWholeText(buffer);
        }
    }
    file.currentConference = 0;
    file.currentMessage = 0;
}

// Find over every conference finds the first message, in file order of
// the conferences, whose whole text holds the search text (the input's last
// bytes, without line ends, so the sieve is used): the sieve passes over no
// text that holds it, and reading every text through the packet agrees.
void checkFind(olv::MessageFile& file, const std::string& path, std::string_view bytes) {
    std::string what(bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 3)));
    std::erase_if(what, [](char c) { return c == '\r' || c == '\n'; });
    if (what.empty()) {
        return;
    }
    const olv::FindRequest request{what, olv::fieldBit(olv::FindField::text), false,
                                   olv::FindScope::allConferences};
    const olv::TextFinder finder(what, false);
    std::optional<std::pair<std::uint16_t, std::uint16_t>> expected;
    const auto conferences = static_cast<std::uint16_t>(
        std::min<std::size_t>(file.conferenceCount, olv::conferenceSlots));
    std::string text;
    for (std::uint16_t c = 0; c < conferences && !expected; ++c) {
        const auto messages = static_cast<std::uint16_t>(
            std::min<std::size_t>(file.messageCounts[c], file.messageTables[c].size()));
        for (std::uint16_t m = 0; m < messages && !expected; ++m) {
            file.currentConference = c;
            file.currentMessage = m;
            olv::loadWholeMessageText(olv::fuzz::capture().packet, text);
            if (finder.findShownIn(text) != std::string_view::npos) {
                expected.emplace(c, m);
            }
        }
    }
    file.currentConference = 0;
    file.currentMessage = 0;
    const auto found = olv::findInMessageFile(file, path, request, olv::FindStart::atMessageOnShow);
    if (found.has_value() != expected.has_value() ||
        (found && (found->conference != expected->first || found->message != expected->second))) {
        std::abort();
    }
    const auto read =
        olv::findByReading(olv::fuzz::capture().packet, request, olv::FindStart::atMessageOnShow);
    if (read.has_value() != found.has_value() ||
        (read && (read->conference != found->conference || read->message != found->message))) {
        std::abort();
    }
}

void writeReplies(const olv::BoardIdentity& board, olv::MessageFile& file, std::string_view text) {
    const std::string name = olv::replyFileName(board.ownAddress);
    if (name.empty()) {
        return;
    }
    if (name.find('/') != std::string::npos) {
        std::abort();
    }
    if (!olv::openReplyFile(olv::fuzz::capture().replies, (scratchDirectory() / name).string(),
                            board, olv::ReplyMode::create)) {
        return;
    }
    // The input is converted once, as a reply; the new message's block is
    // written the same way around a fixed text.
    static_cast<void>(olv::writeReply(olv::fuzz::capture().replies, text));
    file.newConference = 'A';
    static_cast<void>(olv::writeNewMessage(olv::fuzz::capture().replies, "new\tmessage\r\r\n"));
}

// Only the message file and the reply file may be in the directory.
void checkAndClearDirectory(const std::string& messageName) {
    for (const auto& entry : fs::directory_iterator(scratchDirectory())) {
        const std::string name = entry.path().filename().string();
        if (name != messageName && !(name.starts_with("ID") && name.ends_with(".POW"))) {
            std::abort();
        }
        fs::remove(entry.path());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = "FUZZ.MSG";
    const std::string path = (scratchDirectory() / name).string();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));

    olv::BoardIdentity board;
    const olv::ParsedMessageFile parsed =
        olv::parseMessageFile(olv::fuzz::capture().replies, path, board);
    if (parsed.conferenceCount != 0) {
        loadEveryText(*parsed.file, path);
        checkFind(*parsed.file, path, bytes);
        writeReplies(board, *parsed.file, bytes);
    }
    olv::closeMessageText(olv::fuzz::capture().packet);
    olv::closeReplyFile(olv::fuzz::capture().replies);
    olv::releaseMessageRecords(*parsed.file);
    checkAndClearDirectory(name);
    return 0;
}
