// Underlining a reply while it is written: a 12,000-byte reply of real
// English words (and a few misspelled ones) marked in the editor under the
// offscreen platform, every paragraph asked for its marks and checked, set
// against Hunspell's own spell() over the same words. Also counted: how
// many paragraphs are checked again after one typed character (one).
#include "bench_window.h"
#include "compose/spelling_session.h"
#include "compose/spelling_underlines.h"
#include "spelling/checked_words.h"
#include "spelling/dictionaries.h"
#include "view/message_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <hunspell/hunspell.hxx>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A lower bound rather than an exact size: the loop below stops at the first word that reaches it,
// so the reply can end up to 11 bytes past it.
constexpr std::size_t replyBytes = 12000;
constexpr std::size_t lineColumns = 72;

// Lines ended by Enter, as a reply is typed: each line is a paragraph.
std::string replyOfRealWords() {
    static const char* const words[] = {
        "thank",      "you",       "for",      "the",     "message",   "about",      "winter",
        "meeting",    "at",        "harbour",  "I",       "would",     "like",       "to",
        "join",       "group",     "next",     "week",    "and",       "bring",      "some",
        "friends",    "who",       "enjoy",    "sailing", "we",        "could",      "share",
        "stories",    "of",        "old",      "boats",   "weather",   "charts",     "recieve",
        "questions",  "answers",   "please",   "let",     "me",        "know",       "if",
        "there",      "is",        "anything", "else",    "needed",    "beforehand", "regards",
        "tomorrow",   "afternoon", "evening",  "quiet",   "wonderful", "seperate",   "library",
        "downstairs", "coffee",    "tea",      "biscuits"};
    std::string text;
    std::string line;
    for (std::size_t i = 0; text.size() + line.size() < replyBytes; ++i) {
        // Steps of 7 through the 60 words reach each of them, as 7 and 60 share no factor. The i /
        // 13 term moves the walk on by one every 13 words, so it does not repeat after 60: i = 13
        // gives 92 % 60 = 32, "weather", where 91 would have given "boats".
        const std::string word = words[(i * 7 + i / 13) % std::size(words)];
        // The 1 stands for the joining space. A line of 64 takes "meeting" and ends at exactly 72;
        // a line of 65 is closed first. An empty line is never closed, since no word comes near
        // 72.
        if (line.size() + word.size() + 1 > lineColumns) {
            text += line + "\n";
            line.clear();
        }
        line += line.empty() ? word : " " + word;
    }
    // The last line gets no line end, so no empty paragraph follows it.
    return text + line;
}

// Shared by the window procedure, which has no other way to reach the benchmark's state, and the
// benchmark, which sets it to zero before each stretch it counts.
int& paragraphsAsked() {
    static int count = 0;
    return count;
}

// The notification code is in the high word of mp1. The request is counted and still answered by
// the program's own handler, so the marks are really worked out; other messages get the default
// treatment.
MRESULT benchClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == MLN_QUERYUNDERLINES) {
        ++paragraphsAsked();
        return olv::editorNotified(mp1, mp2);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct EditorWindow : olv::bench::ViewWindow {
    EditorWindow() : ViewWindow("BenchSpelling", benchClientProc, 1000, 700) {
        // A limit of -1 means none, so the whole reply fits. The base constructor has built the
        // view by now.
        WinSendMsg(olv::editorView(), MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    }
};

void BM_SpellToHunspell(benchmark::State& state) {
    const std::string dictionary = olv::spelling::chooseDictionary(
        olv::spelling::installedDictionaries(std::string(olv::spelling::systemDictionaryDirectory)),
        "en_US");
    if (dictionary.empty()) {
        state.SkipWithError("no Hunspell dictionary is installed");
        return;
    }
    const std::string dir(olv::spelling::systemDictionaryDirectory);
    const std::string reply = replyOfRealWords();
    std::vector<std::string> words;
    // Split and copied before the loop, so that Hunspell's time holds nothing but its spell()
    // calls.
    for (const olv::spelling::WordSpan& w : olv::spelling::wordsOfText(reply)) {
        words.push_back(reply.substr(w.start, w.length));
    }
    Hunspell plain((dir + "/" + dictionary + ".aff").c_str(),
                   (dir + "/" + dictionary + ".dic").c_str());
    EditorWindow window;
    const HWND editor = olv::editorView();
    WinSetWindowText(editor, reply.c_str());

    double underlineSeconds = 0;
    double spellSeconds = 0;
    int rechecked = 0;
    std::size_t wrong = 0;
    for (auto _ : state) {
        // A fresh speller each time: nothing is known from the last round.
        state.PauseTiming();
        olv::setDictionaryDirectory(dir);
        olv::startSpellingSession(dictionary);
        olv::currentSpeller();
        paragraphsAsked() = 0;
        state.ResumeTiming();

        auto start = Clock::now();
        olv::startSpellUnderlines(editor);
        const double underline = secondsSince(start);
        // Without a request the time above measured no checking, so the run fails instead of
        // reporting a fast result.
        if (paragraphsAsked() == 0) {
            state.SkipWithError("the editor asked for no paragraph's marks");
            break;
        }

        start = Clock::now();
        // Reset each round, so the counter gives the misspelled words of one reply, not of ten.
        wrong = 0;
        for (const std::string& word : words) {
            wrong += plain.spell(word) ? 0 : 1;
        }
        const double spell = secondsSince(start);

        paragraphsAsked() = 0;
        WinSendMsg(editor, MLM_SETSEL, MPFROMLONG(200), MPFROMLONG(200));
        WinSendMsg(editor, MLM_INSERT, MPFROMP("x"), MPVOID);
        // Read before the typed character is removed, as the removal may ask for marks too.
        // Removing it gives the next round the same text.
        rechecked = paragraphsAsked();
        WinSendMsg(editor, MLM_SETSEL, MPFROMLONG(200), MPFROMLONG(201));
        WinSendMsg(editor, MLM_DELETE, MPFROMLONG(200), MPFROMLONG(1));
        olv::stopSpellUnderlines(editor);

        underlineSeconds += underline;
        spellSeconds += spell;
        state.SetIterationTime(underline + spell);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["misspelled"] = static_cast<double>(wrong);
    state.counters["underline_ms"] = 1e3 * underlineSeconds / n;
    state.counters["hunspell_ms"] = 1e3 * spellSeconds / n;
    state.counters["paragraphs_rechecked_after_one_key"] = rechecked;
    // Both are sums over the same rounds, so the number of rounds cancels out.
    state.counters["spell_to_hunspell_ratio"] = underlineSeconds / spellSeconds;
}
BENCHMARK(BM_SpellToHunspell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, which is when Qt chooses its platform; the 1
    // replaces a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
