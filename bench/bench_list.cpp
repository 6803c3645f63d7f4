// The message list under the offscreen platform, on one conference of
// 65,535 messages. Filling and showing the list (the rows chosen, laid out
// in the container, the message on show selected, painted) is set against a
// bare QTreeView over a trivial model holding the same strings, shown alike
// with the same row selected; sorting by Subject
// against std::sort of the same keys; and the heap the list takes a row
// against a tree view over a model that stores nothing.
#include "bench_window.h"
#include "common/field_text.h"
#include "engine/list/message_list.h"
#include "engine/mbbs/current_message_file.h"
#include "platform/pm_qt.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int listedRows = 65535;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Subjects of a few hundred threads, a third of them replies.
olv::MessageFile& bigConference() {
    static olv::MessageFile file = [] {
        olv::MessageFile f;
        f.conferenceCount = 1;
        f.messageCounts[0] = listedRows;
        olv::setFieldText(f.conferenceNames[0], "A - General Discussion");
        for (int i = 0; i < listedRows; ++i) {
            olv::MessageRecord r{};
            const unsigned topic = (static_cast<unsigned>(i) * 2654435761u) % 9973u;
            const std::string subject = std::string(i % 3 == 0 ? "Re: " : "") + "Topic " +
                                        std::to_string(topic) + " of the harbour";
            olv::setFieldText(r.subject, subject);
            olv::setFieldText(r.from, "/" + std::to_string(i % 500) + " (ODA BRENNAN)");
            olv::setFieldText(r.to, "/-1 (ALL)");
            olv::setFieldText(r.reference, std::to_string(100000 + i));
            olv::setFieldText(r.date, "12/18/26");
            f.messageTables[0].push_back(r);
        }
        return f;
    }();
    return file;
}

// The same records as the board's loaded packet, which the list reads.
olv::MbbsPacket& bigPacket() {
    static olv::MbbsPacket packet;
    static const bool loaded = [] {
        packet.file() = std::move(bigConference());
        packet.conferencesChanged();
        return true;
    }();
    static_cast<void>(loaded);
    return packet;
}

// A main window of its own with the view and the shown list in it.
struct ListWindow : olv::bench::ViewWindow {
    ListWindow() : ViewWindow("BenchClient", WinDefWindowProc, 1000, 900) {
        olv::createMessageList(client);
        olv::showMessageList(true);
        QApplication::processEvents();
    }
    ~ListWindow() { olv::destroyMessageList(); }
    QTreeView* view() const { return pmTreeView(olv::messageListControl()); }
};

// The same six strings a row the list shows, as QStrings once.
class BareModel : public QAbstractTableModel {
public:
    void fill(const olv::PacketReader& packet, bool storeTexts) {
        beginResetModel();
        rows_ = listedRows;
        cells_.clear();
        if (storeTexts) {
            cells_.reserve(listedRows);
            for (int i = 0; i < listedRows; ++i) {
                const auto key = olv::listRowKey(0, static_cast<std::uint16_t>(i));
                std::array<QString, olv::listColumnCount> row;
                for (std::uint16_t c = 0; c < olv::listColumnCount; ++c) {
                    const std::string_view text =
                        olv::listCellText(packet, key, static_cast<olv::ListColumn>(c), 0);
                    row[c] = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
                }
                cells_.push_back(std::move(row));
            }
        }
        endResetModel();
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex&) const override { return olv::listColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || cells_.empty()) {
            return {};
        }
        return cells_[static_cast<std::size_t>(index.row())]
                     [static_cast<std::size_t>(index.column())];
    }

private:
    int rows_ = 0;
    std::vector<std::array<QString, olv::listColumnCount>> cells_;
};

void configureLike(QTreeView& bare, const QTreeView& ours) {
    bare.setUniformRowHeights(true);
    bare.setRootIsDecorated(false);
    bare.setAllColumnsShowFocus(true);
    bare.resize(ours.size());
    for (int c = 0; c < olv::listColumnCount; ++c) {
        bare.setColumnWidth(c, ours.columnWidth(c));
    }
    bare.show();
    QApplication::processEvents(); // on screen, so that a repaint paints
}

// Arg 1 fills the list by thread, its replies under the first message of
// each subject, against the same flat bare view.
void BM_ListFillAgainstBareTreeView(benchmark::State& state) {
    olv::setCurrentPacket(&bigPacket());
    ListWindow window;
    olv::setMessageListOptions({.threaded = state.range(0) != 0});
    BareModel model;
    model.fill(bigPacket(), true);
    QTreeView bare;
    bare.setModel(&model);
    configureLike(bare, *window.view());

    double listSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        olv::fillMessageList();
        window.view()->repaint();
        const double list = secondsSince(start);
        if (window.view()->model() == nullptr || window.view()->model()->rowCount() == 0) {
            state.SkipWithError("the list shows no rows");
            break;
        }

        start = Clock::now();
        model.reset();
        bare.setCurrentIndex(model.index(0, 0)); // the message on show, as the list selects it
        bare.repaint();
        const double plain = secondsSince(start);
        listSeconds += list;
        bareSeconds += plain;
        state.SetIterationTime(list + plain);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] =
        ULONGFROMMR(WinSendMsg(olv::messageListControl(), CM_QUERYROWCOUNT, MPVOID, MPVOID));
    state.counters["list_fill_ms"] = 1e3 * listSeconds / n;
    state.counters["bare_fill_ms"] = 1e3 * bareSeconds / n;
    state.counters["list_fill_to_bare_ratio"] = listSeconds / bareSeconds;
    olv::setMessageListOptions({});
    olv::setCurrentMessageFile(nullptr);
}
BENCHMARK(BM_ListFillAgainstBareTreeView)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ListSortAgainstStdSort(benchmark::State& state) {
    olv::MbbsPacket& packet = bigPacket();
    olv::setCurrentPacket(&packet);
    ListWindow window;
    olv::fillMessageList();
    const HWND list = olv::messageListControl();
    std::vector<std::string_view> fileOrder;
    for (int i = 0; i < listedRows; ++i) {
        fileOrder.push_back(olv::threadSubject(
            olv::listedField(packet, olv::listRowKey(0, static_cast<std::uint16_t>(i)),
                             olv::MessageField::subject)));
    }
    const auto subject = static_cast<USHORT>(olv::ListColumn::subject);

    double listSeconds = 0;
    double sortSeconds = 0;
    for (auto _ : state) {
        WinSendMsg(list, CM_SORTRECORD, MPFROMSHORT(CNR_UNSORTED), MPFROMSHORT(TRUE));
        std::vector<std::string_view> keys = fileOrder;

        auto start = Clock::now();
        WinSendMsg(list, CM_SORTRECORD, MPFROMSHORT(subject), MPFROMSHORT(TRUE));
        const double listed = secondsSince(start);
        if (ULONGFROMMR(WinSendMsg(list, CM_QUERYROWCOUNT, MPVOID, MPVOID)) != listedRows) {
            state.SkipWithError("the sorted list does not hold every row");
            break;
        }

        start = Clock::now();
        std::sort(keys.begin(), keys.end());
        const double sorted = secondsSince(start);
        benchmark::DoNotOptimize(keys.data());
        listSeconds += listed;
        sortSeconds += sorted;
        state.SetIterationTime(listed + sorted);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["list_sort_ms"] = 1e3 * listSeconds / n;
    state.counters["std_sort_ms"] = 1e3 * sortSeconds / n;
    state.counters["list_sort_ratio"] = listSeconds / sortSeconds;
    olv::setCurrentMessageFile(nullptr);
}
BENCHMARK(BM_ListSortAgainstStdSort)->UseManualTime()->Unit(benchmark::kMillisecond);

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The heap a shown list of 65,535 rows takes, less what a tree view of as
// many rows over a model that stores nothing takes: what the list adds a
// row to the records and to any tree view's own bookkeeping.
void BM_ListMemoryPerRow(benchmark::State& state) {
    olv::setCurrentPacket(&bigPacket());
    double beyondBare = 0;
    double containerRows = 0;
    for (auto _ : state) {
        ListWindow window;
        BareModel model;
        QTreeView bare;
        bare.setModel(&model);
        configureLike(bare, *window.view());

        std::size_t before = heapInUse();
        olv::fillMessageList();
        window.view()->repaint();
        const std::size_t list = heapInUse() - before;
        containerRows = static_cast<double>(pmContainerRowBytes(olv::messageListControl()));

        before = heapInUse();
        model.fill(bigPacket(), false);
        bare.repaint();
        const std::size_t plain = heapInUse() - before;
        beyondBare = (static_cast<double>(list) - static_cast<double>(plain)) / listedRows;
        state.SetIterationTime(1e-3);
    }
    state.counters["list_bytes_per_row_beyond_bare_view"] = beyondBare;
    state.counters["container_row_bytes_per_row"] = containerRows / listedRows;
    olv::setCurrentMessageFile(nullptr);
}
BENCHMARK(BM_ListMemoryPerRow)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
