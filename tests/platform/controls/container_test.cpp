// The container control through the PM interface and the seam: rows asked
// of the owner's source, sorting by any column and by its heading, the
// selection and Enter told to the owner, and the tree.
#include "platform/pm_qt.h"
#include "platform/window_fixture.h"
#include "seam/scripted_user.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using olv::seam::ContainerRow;
using olv::seam::Key;
using olv::seam::Window;

// The container is created with this id; the seam finds its rows by it, and it comes back in the
// low half of each notice.
constexpr USHORT containerId = 40;

// The owner's rows: two columns a key; column 1 sorts by its text reversed,
// written into the scratch, so that every row's key lands in the same bytes.
struct Rows {
    std::map<ULONG, std::vector<std::string>> cells;

    // Hands out the string's own bytes, still in the code page, with their length. The pointer
    // holds until that cell is changed; adding other keys to the map does not move it.
    static CNRTEXT cell(PVOID context, ULONG key, USHORT column) {
        const std::string& text = static_cast<Rows*>(context)->cells.at(key).at(column);
        return {text.data(), static_cast<ULONG>(text.size())};
    }
    // Column 0 sorts by its cell as it stands. For column 1 "Tarn" gives the key "nraT", which
    // stays readable only until the next key is written into the same scratch.
    static CNRTEXT sortKey(PVOID context, ULONG key, USHORT column, PCH scratch) {
        if (column != 1) {
            return cell(context, key, column);
        }
        const std::string& text = static_cast<Rows*>(context)->cells.at(key).at(1);
        // The scratch holds CNR_SORTSCRATCH bytes, so a longer text gives a key from its first
        // bytes only, reversed.
        const std::size_t n = std::min<std::size_t>(text.size(), CNR_SORTSCRATCH);
        std::reverse_copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), scratch);
        return {scratch, static_cast<ULONG>(n)};
    }
};

// Global because the window procedure has no way to the fixture; it outlives each test, so SetUp
// empties it.
std::vector<std::pair<USHORT, USHORT>> notices; // control id, code

// Records the container's notices in the order they come: mp1 carries the control id in its low
// half and the code in its high half. Other messages take the default way.
MRESULT ownerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) {
        notices.emplace_back(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class ContainerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        notices.clear();
        WinRegisterClass(hab, "ContainerOwner", ownerProc, 0, 0);
        // The container's parent is the client but its owner is this window, so the notices reach
        // ownerProc while the seam still finds the container under the client.
        owner = WinCreateWindow(client, "ContainerOwner", "", 0, 0, 0, 1, 1, client, HWND_TOP, 39,
                                nullptr, nullptr);
        container = WinCreateWindow(client, WC_CONTAINER, "", WS_VISIBLE | WS_TABSTOP, 0, 0, 700,
                                    400, owner, HWND_TOP, containerId, nullptr, nullptr);
        // The source struct lives only through SetUp, but the rows it points at are a member and
        // last as long as the test.
        const CNRSOURCE source{&data, Rows::cell, Rows::sortKey};
        WinSendMsg(container, CM_SETSOURCE, MPFROMP(&source), nullptr);
        const CNRCOLUMN columns[] = {{"Name", 20}, {"Town", 20}};
        const CNRCOLUMNS table{2, columns, 0};
        WinSendMsg(container, CM_SETCOLUMNS, MPFROMP(&table), nullptr);
    }
    // Parents are places in `keys`, not keys, with CNR_NONE for a top row. Only the number of keys
    // is passed on, so a non-empty `parents` must be as long as `keys`.
    void setRows(std::vector<ULONG> keys, std::vector<ULONG> parents = {}) {
        const CNRROWS rows{static_cast<ULONG>(keys.size()), keys.data(),
                           parents.empty() ? nullptr : parents.data()};
        WinSendMsg(container, CM_SETROWS, MPFROMP(&rows), nullptr);
    }
    // Reads one column from top to bottom, with two spaces before the text for each level of
    // depth: a child of a top row reads "  Bea".
    std::vector<std::string> column(int c) const {
        std::vector<std::string> texts;
        for (const ContainerRow& row : Window(client).rows(containerId)) {
            texts.push_back(std::string(static_cast<std::size_t>(row.depth) * 2, ' ') +
                            row.cells.at(static_cast<std::size_t>(c)));
        }
        return texts;
    }
    ULONG selected() const {
        return ULONGFROMMR(WinSendMsg(container, CM_QUERYSELECTED, nullptr, nullptr));
    }
    void settle() { pmTestProcessPending(); }

    // The two Beas make a tie by name, and their towns tell them apart; \x82 is the CP437 byte for
    // é.
    Rows data{{{10, {"Oda", "Tarn"}},
               {20, {"Bea", "Arl"}},
               {30, {"Cy", "Mose"}},
               {40, {"Bea", "Zed"}},
               {50, {"Caf\x82", "Ruhe"}}}};
    HWND owner = nullptr;
    HWND container = nullptr;
};

TEST_F(ContainerTest, RowsShowTheSourcesCellsInKeyOrderConvertedFromTheCodePage) {
    setRows({40, 10, 50, 20, 30});
    EXPECT_EQ(ULONGFROMMR(WinSendMsg(container, CM_QUERYROWCOUNT, nullptr, nullptr)), 5u);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Oda", "Bea", "Cy", "Bea", "Caf\x82"}));
    const QTreeView* view = pmTreeView(container);
    ASSERT_NE(view, nullptr);
    // The keys were given out of order, yet key 50 stands at index 4, the last row.
    EXPECT_EQ(view->model()->index(4, 0, {}).data().toString(), QString::fromUtf8("Café"));
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Town");

    // Nothing is kept: a changed cell shows at once.
    data.cells[10][0] = "Ode";
    WinSendMsg(container, CM_INVALIDATECELLS, nullptr, nullptr);
    EXPECT_EQ(column(0).front(), "Ode");

    setRows({});
    EXPECT_TRUE(column(0).empty());
}

// A column is as wide as its heading and texts need, at most its widest; a
// stretching one takes the rest; a hidden one takes nothing. Without a cell
// name a screen reader hears the cell's text.
TEST_F(ContainerTest, ColumnsFitTheirTextsUpToTheirWidestAndAStretchingOneTakesTheRest) {
    setRows({10, 20, 30, 40, 50});
    QTreeView* view = pmTreeView(container);
    const int charWidth = view->fontMetrics().averageCharWidth();
    // The widths are read right after this, so pending events are worked off first.
    const auto setColumns = [&](std::initializer_list<CNRCOLUMN> columns) {
        const CNRCOLUMNS table{static_cast<USHORT>(columns.size()), columns.begin(), 0};
        WinSendMsg(container, CM_SETCOLUMNS, MPFROMP(&table), nullptr);
        settle();
    };
    setColumns({{"Name", 20}, {"Town", 20, CNRCF_STRETCH}});
    // 15 characters lie under the 20 allowed, so a column that simply took its widest would fail
    // here.
    EXPECT_LT(view->columnWidth(0), 15 * charWidth); // "Caf\x82" is the longest name
    EXPECT_GE(view->columnWidth(0), view->header()->sectionSizeHint(0));
    EXPECT_EQ(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
    setColumns({{"Name", 2}, {"Town", 20}});
    EXPECT_LT(view->columnWidth(0), view->header()->sectionSizeHint(0)); // cut to its widest
    WinSendMsg(container, CM_SHOWCOLUMN, MPFROMSHORT(0), MPFROMSHORT(FALSE));
    EXPECT_TRUE(view->isColumnHidden(0));
    WinSendMsg(container, CM_SHOWCOLUMN, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_EQ(view->model()->index(1, 1, {}).data(Qt::AccessibleTextRole).toString(), "Arl");
}

TEST_F(ContainerTest, EveryColumnSortsEitherWayWithTiesInKeyOrder) {
    setRows({10, 20, 30, 40, 50});
    struct Case {
        const char* rule;
        USHORT column;
        bool ascending;
        std::vector<std::string> names;
    };
    // The towns reversed are nraT, lrA, esoM, deZ and ehuR for keys 10 to 50. In rising order that
    // is deZ, ehuR, esoM, lrA, nraT, or keys 40, 50, 30, 20, 10, whose names are listed.
    const Case cases[] = {
        {"by name, the two Beas in key order", 0, true, {"Bea", "Bea", "Caf\x82", "Cy", "Oda"}},
        {"descending, the ties still in key order",
         0,
         false,
         {"Oda", "Cy", "Caf\x82", "Bea", "Bea"}},
        {"by the reversed towns the source writes into the scratch",
         1,
         true,
         {"Bea", "Caf\x82", "Cy", "Bea", "Oda"}},
        {"unsorted is key order again", CNR_UNSORTED, true, {"Oda", "Bea", "Cy", "Bea", "Caf\x82"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        WinSendMsg(container, CM_SORTRECORD, MPFROMSHORT(c.column), MPFROMSHORT(c.ascending));
        EXPECT_EQ(column(0), c.names);
        const ULONG sort = ULONGFROMMR(WinSendMsg(container, CM_QUERYSORT, nullptr, nullptr));
        // The answer carries the sort column in its low half, CNR_UNSORTED included.
        EXPECT_EQ(SHORT1FROMMP(MPFROMULONG(sort)), c.column);
    }
}

TEST_F(ContainerTest, ClickingAHeadingSortsByItsColumnAndAgainTheOtherWay) {
    setRows({10, 20, 30, 40, 50});
    Window window(client);
    window.clickHeading(containerId, 0);
    settle();
    // Sorted by name but read by town, which shows the tie: Arl is key 20 and Zed key 40, and they
    // keep that order both ways.
    EXPECT_EQ(column(1), (std::vector<std::string>{"Arl", "Zed", "Ruhe", "Mose", "Tarn"}));
    window.clickHeading(containerId, 0);
    settle();
    EXPECT_EQ(column(1), (std::vector<std::string>{"Tarn", "Mose", "Ruhe", "Arl", "Zed"}));
    // New rows keep the order the user chose.
    data.cells[60] = {"Al", "Bux"};
    setRows({10, 20, 30, 40, 50, 60});
    // Al is the lowest name, so the falling order left by the second click puts it last.
    EXPECT_EQ(column(0).back(), "Al");
}

TEST_F(ContainerTest, TheOwnerHearsOfTheUsersSelectionAndOfEnterButNotOfItsOwnChoice) {
    setRows({10, 20, 30, 40, 50});
    Window window(client);
    // Row 2 counts from 0 in the order shown, so it is key 30.
    window.clickRow(containerId, 2);
    EXPECT_EQ(selected(), 30u);
    EXPECT_EQ(notices, (std::vector<std::pair<USHORT, USHORT>>{{containerId, CN_EMPHASIS}}));

    notices.clear();
    window.pressKeyOn(containerId, Key::Down);
    EXPECT_EQ(selected(), 40u);
    window.pressKeyOn(containerId, Key::Enter);
    EXPECT_EQ(notices, (std::vector<std::pair<USHORT, USHORT>>{{containerId, CN_EMPHASIS},
                                                               {containerId, CN_ENTER}}));

    notices.clear();
    // A choice made by message answers TRUE and sends no notice, so an owner that sets the
    // selection does not hear its own call come back.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(container, CM_SELECTKEY, MPFROMULONG(10), nullptr)), TRUE);
    EXPECT_EQ(selected(), 10u);
    EXPECT_TRUE(notices.empty());
    // The selected row stays selected through a sort and new rows that keep it.
    WinSendMsg(container, CM_SORTRECORD, MPFROMSHORT(1), MPFROMSHORT(FALSE));
    EXPECT_EQ(selected(), 10u);
    setRows({50, 10});
    EXPECT_EQ(selected(), 10u);
    // An unknown key answers FALSE and also clears the selection; key 10 does not stay chosen.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(container, CM_SELECTKEY, MPFROMULONG(99), nullptr)), FALSE);
    EXPECT_EQ(selected(), CNR_NONE);
    EXPECT_TRUE(notices.empty());

    window.doubleClickRow(containerId, 1);
    EXPECT_FALSE(notices.empty());
    // Only the last notice is checked, as a double click may also tell of a changed selection
    // before Enter.
    EXPECT_EQ(notices.back(), (std::pair<USHORT, USHORT>{containerId, CN_ENTER}));
}

TEST_F(ContainerTest, ADisabledContainerTakesNoClick) {
    setRows({10, 20, 30});
    WinEnableWindow(container, FALSE);
    Window(client).clickRow(containerId, 1);
    EXPECT_EQ(selected(), CNR_NONE);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ContainerTest, ChildrenStandUnderTheirParentsAndSortWithinThem) {
    data.cells[60] = {"Al", "Bux"};
    // 20 and 40 under 10, 60 under 40, 30 and 50 top rows.
    setRows({10, 20, 30, 40, 50, 60}, {CNR_NONE, 0, CNR_NONE, 0, CNR_NONE, 3});
    EXPECT_EQ(column(0),
              (std::vector<std::string>{"Oda", "  Bea", "  Bea", "    Al", "Cy", "Caf\x82"}));
    WinSendMsg(container, CM_SORTRECORD, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    // A flat sort would put Al first. Here only rows with the same parent are compared, so Al
    // stays under key 40, which follows key 20 because the Beas tie.
    EXPECT_EQ(column(0),
              (std::vector<std::string>{"Caf\x82", "Cy", "Oda", "  Bea", "  Bea", "    Al"}));
    WinSendMsg(container, CM_SORTRECORD, MPFROMSHORT(0), MPFROMSHORT(FALSE));
    // Falling order turns the top rows round, but the tied Beas stay as they were, and Al with
    // them.
    EXPECT_EQ(column(0),
              (std::vector<std::string>{"Oda", "  Bea", "  Bea", "    Al", "Cy", "Caf\x82"}));

    // A parent that is no row, the row itself, or a cycle: each row is shown
    // once all the same.
    setRows({10, 20, 30, 40, 50}, {7, 1, 3, 2, 0});
    // Of those five rows, 10 names a place past the end, 20 names itself, 30 and 40 name each
    // other, and 50 stands under 10.
    std::vector<std::string> names = column(0);
    // The indents go and the names are sorted, so the check asks only that no row is lost or
    // doubled; depth and order are left open.
    for (std::string& name : names) {
        name.erase(0, name.find_first_not_of(' '));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bea", "Bea", "Caf\x82", "Cy", "Oda"}));
}

} // namespace
