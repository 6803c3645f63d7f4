// Find on the largest message file: a text that stands only in the last
// message of the last conference, searched in every field of every
// conference from the first message, against one plain read of the file;
// and a text found nowhere among the most messages a file can hold.
#include "bench_capture.h"
#include "bench_files.h"
#include "engine/board_identity.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/search/message_search.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

using namespace olv::bench;

namespace {

constexpr MessageFileShape largest;

// The largest file, with this line last in the text of its last message.
std::string largestWithLastLine(const std::string& line) {
    std::string text = messageFile(largest);
    text.insert(text.rfind(std::string(77, '-')), line + "\r\n");
    return text;
}

// Finds "LIGHTHOUSE KEEPER" in every field of every conference of the open
// file from its first message, once an iteration, each match handed to
// `check`; the counters set the finds against the plain read.
template <typename Check>
void timeFinds(benchmark::State& state, const std::string& path, double readSeconds, Check check) {
    olv::MbbsPacket& packet = olv::bench::capture().packet;
    std::vector<char> shown(12000);
    olv::openMessageText(packet, path, shown);
    const olv::FindRequest request{"LIGHTHOUSE KEEPER", olv::allFindFields, false,
                                   olv::FindScope::allConferences};
    double findSeconds = 0;
    for (auto _ : state) {
        packet.show(0, 0);
        const auto start = std::chrono::steady_clock::now();
        const auto match = olv::findMessage(packet, request, olv::FindStart::atMessageOnShow);
        const double seconds = secondsSince(start);
        findSeconds += seconds;
        state.SetIterationTime(seconds);
        check(match);
    }
    olv::closeMessageText(packet);
    olv::releaseMessageRecords(packet.file());
    const auto n = static_cast<double>(state.iterations());
    state.counters["find_ms"] = 1e3 * findSeconds / n;
    state.counters["plain_read_ms"] = 1e3 * readSeconds;
    state.counters["find_to_read_ratio"] = findSeconds / n / readSeconds;
}

void BM_FindAgainstPlainRead(benchmark::State& state) {
    const ScratchDirectory directory("find");
    const std::string path = directory.writeFile(
        "LARGEST.MSG", largestWithLastLine("The lighthouse keeper's log is in the blue folder."));
    olv::BoardIdentity board;
    if (olv::parseMessageFile(olv::bench::capture().replies, path, board).conferenceCount !=
        largest.conferences) {
        state.SkipWithError("the benchmark file did not open");
    }
    timeFinds(state, path, plainReadSeconds(path), [&state](const auto& match) {
        if (!match || match->conference != largest.conferences - 1 ||
            match->message != largest.messagesPerConference - 1) {
            state.SkipWithError("the text was not found in the last message");
        }
    });
}
BENCHMARK(BM_FindAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// A text that stands nowhere, in every field of the most messages a file
// can hold, against the same plain read.
void BM_FindNothingInTinyMessagesAgainstPlainRead(benchmark::State& state) {
    const ScratchDirectory directory("find-tiny");
    const std::string path = directory.writeFile("TINY.MSG", messageFile(tinyMessages));
    olv::BoardIdentity board;
    if (olv::parseMessageFile(olv::bench::capture().replies, path, board).conferenceCount !=
        tinyMessages.conferences) {
        state.SkipWithError("the benchmark file did not open");
    }
    timeFinds(state, path, plainReadSeconds(path, 3), [&state](const auto& match) {
        if (match) {
            state.SkipWithError("a text that stands nowhere was found");
        }
    });
}
BENCHMARK(BM_FindNothingInTinyMessagesAgainstPlainRead)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
