/*
 * Counts a board's new mail by comparing two files: the summary of its last capture and its marks
 * file. The summary decides whether there is a result at all; the keys marked read are then taken
 * away from its message list and its personal list in turn. Both sides are ascending, so each
 * count needs only one walk.
 */
#include "engine/boards/marks_counts.h"

#include "common/join_path.h"
#include "common/own_file.h"
#include "engine/boards/capture_summary.h"
#include "engine/marks/marks_file.h"
#include "engine/message_marks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace olv {
namespace {

// A summary holds at most the messages of a marks file, each key twice.
constexpr std::size_t summaryLimit = 18 + 16 * maxStoredMarks;

struct SummaryFile {
    std::optional<CaptureSummary> summary;
    std::int64_t modified = 0;
};

SummaryFile readSummary(const std::string& path) {
    SummaryFile file;
    OwnFile own = openOwnFile(path, O_RDONLY);
    struct stat status {};
    std::string bytes;
    // A file longer than the limit is refused, not cut, since a summary decodes only when whole.
    if (!own.open() || ::fstat(own.fd.get(), &status) != 0 ||
        readUpTo(own.fd.get(), bytes, summaryLimit) != 0 || bytes.size() > summaryLimit) {
        return file;
    }
    file.modified = status.st_mtim.tv_sec;
    file.summary = decodeCaptureSummary(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    return file;
}

// The keys the marks file marks read, ascending; none when it is missing,
// damaged or of a later version.
std::vector<MessageKey> readKeys(const std::string& path) {
    std::vector<unsigned char> bytes;
    int error = 0;
    mode_t kind = 0;
    MarksImage image;
    std::vector<MessageKey> keys;
    // An empty result here makes every message of the capture count as new.
    if (readMarksFile(path, bytes, error, kind) != MarksRead::read ||
        decodeMarks(bytes, image) != MarksDecode::decoded) {
        return keys;
    }
    keys.reserve(image.entries.size());
    for (const StoredMark& mark : image.entries) {
        // Other marks may be set as well; an entry without the read bit still counts as unread.
        if ((mark.marks & markRead) != 0) {
            keys.push_back(mark.key);
        }
    }
    return keys;
}

// How many of `keys` are not in `read`; both ascending.
std::uint32_t countNotIn(const std::vector<MessageKey>& keys, const std::vector<MessageKey>& read) {
    std::uint32_t count = 0;
    // Never moves back, which is why both lists must ascend. With keys 2, 5, 9 and read 5, 7: 2
    // counts, 5 is found, and 9 counts once 5 and 7 are passed, giving 2.
    auto r = read.begin();
    for (const MessageKey key : keys) {
        while (r != read.end() && *r < key) {
            ++r;
        }
        count += (r == read.end() || *r != key) ? 1 : 0;
    }
    return count;
}

} // namespace

MarksCounts countMarks(const std::string& directory, std::string_view boardKey) {
    MarksCounts counts;
    const SummaryFile file = readSummary(joinPath(directory, captureSummaryName(boardKey)));
    // Marks alone cannot give a count, so found stays false and the marks file is not opened.
    if (!file.summary) {
        return counts;
    }
    const std::vector<MessageKey> read = readKeys(joinPath(directory, marksFileName(boardKey)));
    counts.found = true;
    counts.unread = countNotIn(file.summary->messages, read);
    counts.personal = countNotIn(file.summary->personal, read);
    // The summary is written when a packet is opened, so its modification time stands for that
    // moment.
    counts.readAt = file.modified;
    return counts;
}

} // namespace olv
