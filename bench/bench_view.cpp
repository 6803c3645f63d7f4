// The message view under the offscreen platform. Moving to the next message
// (showCurrentMessage with the repaint of the view) is set against a bare
// QTextEdit configured as the view's text control, given the same text and
// repainted, for a 1 KB and an 11 KB text. The Read command (close, open, header marked for
// repaint, from the chooser's answer to the first message in the view) is
// set against the engine's parse of the same file.
#include "bench_files.h"
#include "bench_window.h"
#include "common/field_text.h"
#include "compose/jump_chooser.h"
#include "config/config_file.h"
#include "engine/board_identity.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/loaded_message_file.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "platform/pm_testhooks.h"
#include "resources/ids.h"
#include "shell/board_session_owner.h"
#include "shell/message_file_open_close.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QListWidget>
#include <QStringList>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

using olv::bench::secondsSince;

const olv::bench::ScratchDirectory& benchDir() {
    static const olv::bench::ScratchDirectory dir("view");
    return dir;
}

// One conference of two messages whose texts are about `textBytes` long.
std::string twoMessageFile(std::size_t textBytes) {
    return olv::bench::messageFile(
        {.conferences = 1, .messagesPerConference = 2, .linesPerText = int((textBytes + 63) / 64)});
}

// A main window of its own whose client paints nothing but white, with the
// view built in it.
struct ViewWindow : olv::bench::ViewWindow {
    ViewWindow() : olv::bench::ViewWindow("BenchClient", WinDefWindowProc, 1000, 700) {}
};

void BM_NextAgainstBareTextEdit(benchmark::State& state) {
    const auto textBytes = static_cast<std::size_t>(state.range(0));
    const std::string path = benchDir().writeFile("NEXT.MSG", twoMessageFile(textBytes));
    ViewWindow window;
    olv::BoardSessionOwner capture;
    olv::BoardIdentity identity;
    if (olv::loadMessageFile(capture.board(), path, identity) == 0) {
        state.SkipWithError("the generated message file does not parse");
        return;
    }
    olv::openMessageText(capture.board().packet(), path, olv::messageBuffer());
    const std::string text(olv::messageBuffer().data());

    // Configured as the view's text control is: read-only plain text in the
    // fixed-pitch font with its tab stops, wrapped at the widget's width,
    // framed, the vertical scroll bar always on, and the control's size.
    QTextEdit bare;
    bare.setReadOnly(true);
    bare.setAcceptRichText(false);
    bare.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    bare.setTabStopDistance(4 * QFontMetricsF(bare.font()).horizontalAdvance(QLatin1Char(' ')));
    bare.setLineWrapMode(QTextEdit::WidgetWidth);
    bare.setFrameShape(QFrame::StyledPanel);
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SWP view{};
    WinQueryWindowPos(olv::messageView(), &view);
    bare.resize(static_cast<int>(view.cx), static_cast<int>(view.cy));
    bare.show();

    double viewSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        olv::MessageFile& file = *olv::currentMessageFile();
        file.currentMessage = static_cast<std::uint16_t>(1 - file.currentMessage);
        auto start = Clock::now();
        olv::showCurrentMessage(window.client);
        WinUpdateWindow(olv::messageView());
        WinUpdateWindow(window.client);
        const double view = secondsSince(start);
        if (WinQueryWindowTextLength(olv::messageView()) == 0) {
            state.SkipWithError("the view shows no text");
            break;
        }

        start = Clock::now();
        bare.setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        bare.repaint();
        const double plain = secondsSince(start);
        viewSeconds += view;
        bareSeconds += plain;
        state.SetIterationTime(view + plain);
    }
    olv::releaseMessageFile(capture.board());
    olv::setCurrentMessageFile(nullptr);
    const auto n = static_cast<double>(state.iterations());
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["next_ms"] = 1e3 * viewSeconds / n;
    state.counters["bare_ms"] = 1e3 * bareSeconds / n;
    state.counters["next_to_bare_ratio"] = viewSeconds / bareSeconds;
}
BENCHMARK(BM_NextAgainstBareTextEdit)
    ->Arg(1000)
    ->Arg(11000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The reply file question is answered YES each time, as a user reading the
// same file again would.
void answerEveryBoxYes() {
    PmTestHooks hooks;
    hooks.messageBox = [](HWND, PCSZ, PCSZ, ULONG, ULONG) -> ULONG { return MBID_YES; };
    pmSetTestHooks(std::move(hooks));
}

void BM_ReadCommandAgainstParse(benchmark::State& state) {
    const std::string path = benchDir().writeFile("LARGEST.MSG", olv::bench::messageFile({}));
    ViewWindow window;
    answerEveryBoxYes();
    olv::AppState app;
    app.config = std::make_unique<olv::ConfigRecord>();
    olv::setFieldText(app.config->zipDir, benchDir().path().string());

    double readSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        olv::BoardIdentity identity;
        auto start = Clock::now();
        static_cast<void>(olv::parseMessageFile(app.capture.board(), path, identity));
        const double parse = secondsSince(start);
        olv::releaseMessageFile(app.capture.board());

        start = Clock::now();
        olv::closeMessageFile(window.client, app, 0);
        const bool opened = olv::openMessageFile(app, path) != 0;
        if (opened) {
            olv::invalidateHeader(window.client);
        }
        const double read = secondsSince(start);
        if (!opened || olv::messageOnShow(*olv::currentMessageFile()) == nullptr) {
            state.SkipWithError("the Read command showed no message");
            break;
        }
        olv::closeMessageFile(window.client, app, 0);
        readSeconds += read;
        parseSeconds += parse;
        state.SetIterationTime(read + parse);
    }
    olv::closeMessageFile(window.client, app, 0);
    pmSetTestHooks(PmTestHooks{});
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_command_ms"] = 1e3 * readSeconds / n;
    state.counters["parse_ms"] = 1e3 * parseSeconds / n;
    state.counters["open_view_to_engine_ratio"] = readSeconds / parseSeconds;
}
BENCHMARK(BM_ReadCommandAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

// One conference of the most messages it can hold, each with its own
// subject.
const std::string& chooserFile() {
    static const std::string path = benchDir().writeFile(
        "CHOOSER.MSG", olv::bench::messageFile(
                           {.conferences = 1, .messagesPerConference = 65535, .linesPerText = 1}));
    return path;
}

// The Subject chooser from the click to its closing, shown and painted
// once, against a bare QListWidget configured as the chooser's list is
// (rows of one height, one selection) and given the same rows one addItem at
// a time (and, for the record, in one addItems), shown, painted and closed.
void BM_SubjectChooserAgainstBareList(benchmark::State& state) {
    ViewWindow window;
    olv::BoardSessionOwner capture;
    olv::BoardIdentity identity;
    if (olv::loadMessageFile(capture.board(), chooserFile(), identity) == 0) {
        state.SkipWithError("the generated message file does not parse");
        return;
    }
    const olv::MessageTable& records = olv::currentMessageFile()->messageTables[0];
    QStringList rows;
    for (std::size_t m = 0; m < records.size(); ++m) {
        const std::string_view subject = records.fieldText(m, olv::RecordField::subject);
        rows.append(QString::fromLatin1(subject.data(), static_cast<qsizetype>(subject.size())));
    }
    // Without the dialog the chooser returns at once: that must fail the
    // benchmark, not time as a fast chooser.
    ULONG shownDialogs = 0;
    PmTestHooks hooks;
    hooks.dialogShown = [&shownDialogs](HWND dlg, ULONG) {
        ++shownDialogs;
        WinUpdateWindow(dlg);
        WinDismissDlg(dlg, DID_CANCEL);
    };
    pmSetTestHooks(std::move(hooks));
    double chooserSeconds = 0, bareSeconds = 0, bulkSeconds = 0;
    const auto bareList = [&rows](bool oneCall) {
        const auto start = Clock::now();
        {
            QListWidget list;
            list.setSelectionMode(QAbstractItemView::SingleSelection);
            list.setUniformItemSizes(true);
            if (oneCall) {
                list.addItems(rows);
            } else {
                for (const QString& row : rows) {
                    list.addItem(row);
                }
            }
            list.show();
            list.repaint();
        }
        return secondsSince(start);
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        const ULONG shownBefore = shownDialogs;
        olv::jumpToMessage(window.client, olv::ids::view::subjectLabel);
        const double chooser = secondsSince(start);
        if (shownDialogs == shownBefore) {
            state.SkipWithError("the Subject chooser did not open its dialog");
            break;
        }
        const double bare = bareList(false);
        bulkSeconds += bareList(true);
        chooserSeconds += chooser;
        bareSeconds += bare;
        state.SetIterationTime(chooser + bare);
    }
    pmSetTestHooks(PmTestHooks{});
    olv::releaseMessageFile(capture.board());
    olv::setCurrentMessageFile(nullptr);
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["chooser_ms"] = 1e3 * chooserSeconds / n;
    state.counters["bare_list_ms"] = 1e3 * bareSeconds / n;
    state.counters["bare_add_items_ms"] = 1e3 * bulkSeconds / n;
    state.counters["chooser_to_bare_ratio"] = chooserSeconds / bareSeconds;
}
BENCHMARK(BM_SubjectChooserAgainstBareList)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
