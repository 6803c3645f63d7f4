// Find: the messages of the scope are visited in order, each one's chosen
// header fields compared in its record and its text read as the view reads
// it. Reading every text would cost a read of the file per search and far
// more, so one sieving pass over the file's bytes first marks the messages
// whose text can hold the search text at all; only those are read.
#include "engine/mbbs/board_find.h"

#include "common/field_text.h"
#include "common/stdio_file.h"
#include "engine/mbbs/loaded_messages.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/piece_reader.h"
#include "engine/search/text_finder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace olv {
namespace {

constexpr std::size_t scanBlockSize = 256 * 1024;

struct Visit {
    std::uint16_t conference;
    std::uint16_t message;
    std::int32_t textOffset;
};

void addMessages(const MessageFile& file, std::uint16_t conference, std::uint16_t first,
                 std::uint16_t end, std::vector<Visit>& visits) {
    for (std::uint16_t m = first; m < end; ++m) {
        visits.push_back({conference, m, file.messageTables[conference].textOffset(m)});
    }
}

// From the message on show (or the one after it) to the end of its
// conference, the later conferences and then the earlier ones when the scope
// takes them, and last the first messages of the conference on show; the
// loaded parts of the tables only, so a damaged count never indexes past a
// block.
std::vector<Visit> visitOrder(const MessageFile& file, FindScope scope, FindStart start) {
    const std::uint16_t current = file.currentConference;
    const std::uint16_t count = loadedMessageCount(file, current);
    const auto first = static_cast<std::uint16_t>(file.currentMessage +
                                                  (start == FindStart::atMessageOnShow ? 0 : 1));
    std::vector<Visit> visits;
    std::size_t total = 0;
    for (std::uint16_t c = 0; c < loadedConferenceCount(file); ++c) {
        total += loadedMessageCount(file, c);
    }
    visits.reserve(total);
    addMessages(file, current, std::min(first, count), count, visits);
    if (scope == FindScope::allConferences) {
        const std::uint16_t conferences = loadedConferenceCount(file);
        for (std::uint16_t step = 1; step < conferences; ++step) {
            const auto c = static_cast<std::uint16_t>((current + step) % conferences);
            addMessages(file, c, 0, loadedMessageCount(file, c), visits);
        }
    }
    addMessages(file, current, 0, std::min(first, count), visits);
    return visits;
}

bool onShowIsLoaded(const MessageFile& file) {
    return file.currentConference < loadedConferenceCount(file) &&
           file.currentMessage < loadedMessageCount(file, file.currentConference);
}

// How many of the last bytes of `bytes` hold fewer than `size` bytes other
// than CR: where a match not yet complete may begin. No match a text can
// hold runs longer than `longest` bytes.
std::size_t unfinishedTail(std::string_view bytes, std::size_t size, std::size_t longest) {
    std::size_t kept = 0;
    for (std::size_t others = 0; kept < std::min(bytes.size(), longest); ++kept) {
        if (bytes[bytes.size() - 1 - kept] != '\r' && ++others == size) {
            break;
        }
    }
    return kept;
}

// Calls hit(offset) for every place of the file where the text stands as
// the view shows it, in order. False when the file cannot be read.
template <class Hit>
bool scanFile(const std::string& path, const TextFinder& finder, std::size_t longest, Hit hit) {
    StdioFile file = openStdioFile(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::setvbuf(file.get(), nullptr, _IONBF, 0); // read in whole blocks
    // Room for a block and the longest unfinished tail of the block before.
    std::vector<char> block(scanBlockSize + longest);
    std::size_t kept = 0; // the last bytes of the block before, where a text may begin
    std::int64_t blockStart = 0;
    for (;;) {
        const std::size_t got = std::fread(block.data() + kept, 1, scanBlockSize, file.get());
        if (got == 0) {
            return true;
        }
        const std::string_view bytes(block.data(), kept + got);
        for (std::size_t at = finder.findShownIn(bytes); at != std::string_view::npos;
             at = finder.findShownIn(bytes, at + 1)) {
            hit(blockStart + static_cast<std::int64_t>(at));
        }
        kept = unfinishedTail(bytes, finder.size(), longest);
        std::memmove(block.data(), bytes.data() + bytes.size() - kept, kept);
        blockStart += static_cast<std::int64_t>(bytes.size() - kept);
    }
}

// The places where a line starts with 36 dashes: a piece read from there is
// a separator, so a text that reaches such a place ends there. Fed the
// file's bytes in order, in blocks of any size (the last bytes of a block
// are kept for a run that goes on in the next), it calls found(offset) for
// each place once, in file order.
template <class Found>
class SeparatorScan {
public:
    explicit SeparatorScan(Found found) : found_(std::move(found)) {}

    void feed(std::string_view bytes, std::int64_t offset) {
        if (!tail_.empty()) { // runs that start in the kept bytes
            std::string joined = tail_;
            joined.append(bytes.substr(0, separatorDashes));
            scan(joined, offset - static_cast<std::int64_t>(tail_.size()), beforeTail_,
                 tail_.size());
        }
        scan(bytes, offset, tail_.empty() ? beforeTail_ : tail_.back(), bytes.size());
        keepTail(bytes);
    }

private:
    // Runs of dashes that start before `startsBelow`; `before` is the byte
    // in front of the bytes. Dashes are rare in mail, so each is looked for
    // with memchr and its run passed over at once.
    void scan(std::string_view bytes, std::int64_t offset, char before, std::size_t startsBelow) {
        const std::size_t end = std::min(startsBelow, bytes.size());
        std::size_t at = 0;
        while (at < end) {
            const void* dash = std::memchr(bytes.data() + at, '-', end - at);
            if (dash == nullptr) {
                return;
            }
            at = static_cast<std::size_t>(static_cast<const char*>(dash) - bytes.data());
            const char previous = at == 0 ? before : bytes[at - 1];
            std::size_t runEnd = at;
            while (runEnd < bytes.size() && bytes[runEnd] == '-') {
                ++runEnd;
            }
            if (previous == '\n' && runEnd - at >= separatorDashes) {
                record(offset + static_cast<std::int64_t>(at));
            }
            at = runEnd;
        }
    }

    void record(std::int64_t at) {
        if (at > last_) {
            last_ = at;
            found_(at);
        }
    }

    void keepTail(std::string_view bytes) {
        std::string last = tail_;
        last.append(bytes.substr(bytes.size() - std::min(bytes.size(), separatorDashes + 1)));
        if (last.size() > separatorDashes) {
            beforeTail_ = last[last.size() - separatorDashes - 1];
            last.erase(0, last.size() - separatorDashes);
        }
        tail_ = std::move(last);
    }

    std::string tail_;    // the last bytes fed, at most a run's length
    char beforeTail_ = 0; // the byte in front of them; none at the file's start
    Found found_;
    std::int64_t last_ = -1;
};

// Tells whether a text that starts at one place of the file ends before
// another: whether a line that starts with 36 dashes lies between them. The
// file is read a window at a time, and only where a place of the text asks.
class TextEnds {
public:
    explicit TextEnds(const std::string& path) : path_(path) {}

    bool separatorIn(std::int64_t from, std::int64_t to) {
        bool found = false;
        SeparatorScan scan([&](std::int64_t at) { found = found || (at >= from && at < to); });
        // From the byte before `from`, which tells whether a line starts
        // there, to a run's length past `to`, so a run there is seen whole.
        const std::int64_t end = to + static_cast<std::int64_t>(separatorDashes);
        for (std::int64_t at = std::max<std::int64_t>(from - 1, 0); at < end && !found;) {
            const std::string_view bytes = bytesAt(at, std::min(end - at, chunkSize));
            if (bytes.empty()) {
                break;
            }
            scan.feed(bytes, at);
            at += static_cast<std::int64_t>(bytes.size());
        }
        return found;
    }

private:
    static constexpr std::int64_t chunkSize = 64 * 1024;
    static constexpr std::int64_t windowSize = 256 * 1024;

    // Up to `count` bytes from `offset`; fewer at the file's end, none when
    // it cannot be read. A walk back from text to text asks for places
    // before the window: the next window ends where the asked bytes end.
    std::string_view bytesAt(std::int64_t offset, std::int64_t count) {
        if (offset < windowStart_) {
            load(std::max<std::int64_t>(std::min(offset + count - windowSize, offset), 0));
        } else if (offset + count > windowStart_ + static_cast<std::int64_t>(window_.size())) {
            load(offset);
        }
        const auto skip = static_cast<std::size_t>(offset - windowStart_);
        if (skip >= window_.size()) {
            return {};
        }
        return std::string_view(window_).substr(skip, static_cast<std::size_t>(count));
    }

    void load(std::int64_t offset) {
        window_.clear();
        windowStart_ = offset;
        if (!file_ && !opened_) {
            opened_ = true;
            file_ = openStdioFile(path_.c_str(), "rb");
        }
        if (!file_ || fseeko(file_.get(), offset, SEEK_SET) != 0) {
            return;
        }
        window_.resize(static_cast<std::size_t>(windowSize));
        window_.resize(std::fread(window_.data(), 1, window_.size(), file_.get()));
    }

    const std::string& path_;
    StdioFile file_;
    bool opened_ = false;
    std::string window_;
    std::int64_t windowStart_ = 0;
};

// Marks the visits whose text can hold a place where the text stands: those
// that start at most `reach` bytes before the end of the place, and before
// them each one whose text does not end before the next one starts.
// Places come in file order, so each visit is passed once.
class CandidateMarks {
public:
    CandidateMarks(const std::vector<Visit>& visits, std::size_t textSize, std::int64_t reach,
                   TextEnds& ends)
        : visits_(visits), order_(visits.size()), marks_(visits.size(), 0),
          gaps_(visits.size(), Gap::unknown), ends_(ends),
          reach_(reach - static_cast<std::int64_t>(textSize)) {
        std::iota(order_.begin(), order_.end(), 0u);
        const auto offset = [&](std::uint32_t i) { return visits[i].textOffset; };
        if (!std::ranges::is_sorted(order_, {}, offset)) { // the usual grouped file is
            std::ranges::stable_sort(order_, {}, offset);
        }
    }

    void hit(std::int64_t at) {
        while (end_ < order_.size() && offsetOf(end_) <= at) {
            ++end_;
        }
        while (begin_ < end_ && offsetOf(begin_) < at - reach_) {
            ++begin_;
        }
        const std::size_t first = begin_;
        for (; begin_ < end_; ++begin_) {
            mark(begin_, Mark::near);
        }
        markLongBefore(first, at);
    }

    void markAll() { std::ranges::fill(marks_, 1); }

    std::vector<char> take() { return std::move(marks_); }

private:
    // A visit marked as one that may reach on to the place, and all before
    // it whose text may too: a later place need not look further back.
    enum Mark : char { none = 0, near = 1, reachingOn = 2 };
    enum class Gap : char { unknown, separated, open };

    // A text far before the place at `at` holds it only when it runs on
    // past the start of every text after it up to the place; none before
    // the first one that ends in time can.
    void markLongBefore(std::size_t first, std::int64_t at) {
        for (std::size_t sorted = first; sorted-- > 0;) {
            if (marks_[order_[sorted]] == Mark::reachingOn || endsBefore(sorted, at)) {
                return;
            }
            mark(sorted, Mark::reachingOn);
        }
    }

    // Whether the text ends before the next text starts or, for the last
    // text that starts before the place, before the place.
    bool endsBefore(std::size_t sorted, std::int64_t at) {
        if (sorted + 1 >= end_) {
            return ends_.separatorIn(offsetOf(sorted), at);
        }
        Gap& gap = gaps_[sorted];
        if (gap == Gap::unknown) {
            gap = ends_.separatorIn(offsetOf(sorted), offsetOf(sorted + 1)) ? Gap::separated
                                                                            : Gap::open;
        }
        return gap == Gap::separated;
    }

    void mark(std::size_t sorted, Mark how) {
        char& value = marks_[order_[sorted]];
        value = std::max(value, static_cast<char>(how));
    }

    std::int64_t offsetOf(std::size_t sorted) const { return visits_[order_[sorted]].textOffset; }

    const std::vector<Visit>& visits_;
    std::vector<std::uint32_t> order_; // visits by text offset
    std::vector<char> marks_;
    std::vector<Gap> gaps_; // in order_: whether a text ends before the next one starts
    TextEnds& ends_;
    std::int64_t reach_;
    std::size_t begin_ = 0; // in order_: all before it are passed
    std::size_t end_ = 0;   // in order_: the first text starting after the last place
};

// How far before a place the sieve marks every text without looking for
// its end: a text that fits the editor takes at most twice as many bytes
// in the file (a line end takes two bytes in the file and one in the text),
// and the piece holding the separator is read as well.
constexpr std::int64_t textReach = 2 * 12000 + 2 * static_cast<std::int64_t>(pieceLimit);

std::vector<char> textCandidates(const std::vector<Visit>& visits, const std::string& path,
                                 const TextFinder& finder, std::string_view text) {
    TextEnds ends(path);
    CandidateMarks marks(visits, finder.size(), textReach, ends);
    // A line end reads differently in the file and in the text: no sieve.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        marks.markAll();
    } else {
        scanFile(path, finder, static_cast<std::size_t>(textReach),
                 [&](std::int64_t at) { marks.hit(at); });
    }
    return marks.take();
}

// The texts of messages, read as the message view reads them: whole, up
// to the separator, and shown up to the first zero byte.
class MessageTexts {
public:
    explicit MessageTexts(const std::string& path) : path_(path) {}

    std::string_view textAt(std::int32_t offset) {
        if (!opened_) {
            opened_ = true;
            stream_.open(path_, PieceMode::translated);
        }
        if (!stream_.isOpen() || !stream_.seek(offset)) {
            return {};
        }
        readWholeMessageText(stream_, text_);
        return text_;
    }

private:
    const std::string& path_;
    std::string text_;
    PieceReader stream_;
    bool opened_ = false;
};

// Which text blocks of each table hold the text anywhere: a record whose
// block does not can hold it in no field, and is passed over without a look.
class HeaderSieve {
public:
    HeaderSieve(const MessageFile& file, const TextFinder& finder) {
        for (std::size_t c = 0; c < conferenceSlots; ++c) {
            const MessageTable& records = file.messageTables[c];
            holding_[c].resize(records.textBlockCount());
            for (std::size_t b = 0; b < records.textBlockCount(); ++b) {
                holding_[c][b] = finder.findIn(records.textBlock(b)) != std::string_view::npos;
            }
        }
    }

    bool mayHold(const MessageTable& records, std::size_t conference, std::size_t m) const {
        const std::size_t block = records.textBlockOf(m);
        return block < holding_[conference].size() && holding_[conference][block] != 0;
    }

private:
    std::array<std::vector<char>, conferenceSlots> holding_;
};

std::optional<FindField> headerMatch(const MessageTable& records, std::size_t m,
                                     const TextFinder& finder, FindFields fields) {
    constexpr std::pair<FindField, RecordField> headerFields[] = {
        {FindField::subject, RecordField::subject},
        {FindField::from, RecordField::from},
        {FindField::to, RecordField::to},
        {FindField::reference, RecordField::reference},
        {FindField::date, RecordField::date}};
    for (const auto& [field, recordField] : headerFields) {
        if ((fields & fieldBit(field)) != 0 &&
            finder.findIn(records.fieldText(m, recordField)) != std::string_view::npos) {
            return field;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FindMatch> findInMessageFile(const MessageFile& file, const std::string& path,
                                           const FindRequest& request, FindStart start) {
    if (request.text.empty() || !onShowIsLoaded(file)) {
        return std::nullopt;
    }
    const TextFinder finder(request.text, request.matchCase);
    const std::vector<Visit> visits = visitOrder(file, request.scope, start);
    const bool searchTexts = (request.fields & fieldBit(FindField::text)) != 0;
    const std::vector<char> candidates = searchTexts
                                             ? textCandidates(visits, path, finder, request.text)
                                             : std::vector<char>(visits.size(), 0);
    MessageTexts texts(path);
    const HeaderSieve headers(file, finder);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const Visit& visit = visits[i];
        FindMatch match{visit.conference, visit.message};
        const MessageTable& records = file.messageTables[visit.conference];
        const std::optional<FindField> header =
            headers.mayHold(records, visit.conference, visit.message)
                ? headerMatch(records, visit.message, finder, request.fields)
                : std::nullopt;
        if (candidates[i] != 0) {
            match.textOffset = finder.findShownIn(texts.textAt(visit.textOffset));
        }
        if (header || match.textOffset != std::string::npos) {
            match.field = header.value_or(FindField::text);
            return match;
        }
    }
    return std::nullopt;
}

} // namespace olv
