// The message view in a bare standard window: where its children stand for
// a size and after a resize, what the header panel paints in each mode, and
// texts through the controls' buffers.
#include "common/field_text.h"
#include "engine/mbbs/mbbs_packet.h"
#include "platform/window_fixture.h"
#include "resources/ids.h"
#include "view/header_panel.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

// One string as the paint hook saw it: its text, its starting point and its colour.
struct Painted {
    std::string text;
    LONG x;
    LONG y;
    LONG color;
};

class ViewTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        PmTestHooks hooks;
        // The hook keeps a pointer to this fixture and copies the text, since a string_view need
        // not outlive the call.
        hooks.stringPainted = [this](HWND, std::string_view text, POINTL at, LONG color) {
            painted.push_back({std::string(text), at.x, at.y, color});
        };
        pmSetTestHooks(std::move(hooks));
    }
    void TearDown() override {
        // Empty hooks go in first, so nothing painted while the windows go away can reach this
        // fixture.
        pmSetTestHooks(PmTestHooks{});
        releaseViewBuffers();
        destroyView();
        WindowFixture::TearDown();
    }

    void sizeClient(LONG cx, LONG cy) { WinSetWindowPos(frame, nullptr, 0, 0, cx, cy, SWP_SIZE); }
    void makeView(LONG cx, LONG cy) {
        sizeClient(cx, cy);
        createView(client, RECTL{0, 0, cx, cy});
    }
    static SWP pos(HWND hwnd) {
        SWP swp{};
        WinQueryWindowPos(hwnd, &swp);
        return swp;
    }
    // The order gives the meaning of "child N" in a trace: 0 to 4 are buttons 0 to 4, 5 to 10 are
    // buttons 7 to 12, 11 is the message view and 12 the editor.
    std::vector<SWP> childPositions() const {
        std::vector<SWP> all;
        for (USHORT id : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12}) {
            all.push_back(pos(viewButton(id)));
        }
        all.push_back(pos(messageView()));
        all.push_back(pos(editorView()));
        return all;
    }
    // Clears the record first, so it holds the strings of this one call in the order they were
    // painted.
    void paint(const HeaderContent& content) {
        painted.clear();
        const HPS ps = WinGetPS(client);
        paintHeader(client, ps, RECTL{}, content);
        WinReleasePS(ps);
    }

    std::vector<Painted> painted;
};

TEST_F(ViewTest, A600UnitClientPutsButtonSevenAt450AndDateAt300) {
    makeView(600, 400);
    const ViewMetrics& m = viewMetrics();
    ASSERT_GT(m.charWidth, 0);
    // A row is one and a half lines, rounded down: a line height of 15 gives 15 + 7 = 22.
    EXPECT_EQ(m.rowHeight, m.lineHeight + m.lineHeight / 2);
    // Button 7 stands at three quarters of the width and button 4 at half of it: 450 and 300 of
    // 600.
    EXPECT_EQ(pos(viewButton(7)).x, 450);
    // Window coordinates count from the bottom left, so the top row's lower edge is one row height
    // below 400.
    EXPECT_EQ(pos(viewButton(7)).y, 400 - m.rowHeight);
    EXPECT_EQ(pos(viewButton(8)).x, 450 + 5 * m.charWidth);
    EXPECT_EQ(pos(viewButton(4)).x, 300);
    EXPECT_EQ(pos(viewButton(4)).y, 400 - 4 * m.rowHeight);
    EXPECT_EQ(pos(viewButton(0)).cx, 13 * m.charWidth);
    const SWP text = pos(messageView());
    EXPECT_EQ(text.x, m.charWidth);
    EXPECT_EQ(text.y, m.rowHeight);
    // One row is left free below the text and four header rows stand above it. Its top, at 400 - 4
    // rows, meets the lower edge of button 4.
    EXPECT_EQ(text.cy, 400 - 5 * m.rowHeight);
    EXPECT_TRUE(WinIsWindowVisible(messageView()));
    EXPECT_FALSE(WinIsWindowVisible(editorView()));
}

// Growing and shrinking both leave every child where a view made for the
// new size would have it: the header stays at the top edge.
TEST_F(ViewTest, AResizePlacesEveryChildAsCreationWouldForTheNewSize) {
    // Seen from the 700 by 450 view made below, the first size grows both sides and the second
    // shrinks both.
    for (const auto& [cx, cy] : {std::pair{900, 700}, std::pair{640, 300}}) {
        // This view only supplies the expected places. It is taken down again before the second
        // one is created in the same client.
        makeView(cx, cy);
        const std::vector<SWP> fresh = childPositions();
        releaseViewBuffers();
        destroyView();

        makeView(700, 450);
        sizeClient(cx, cy);
        // The children are laid out for the new size by this call, after the window has been
        // resized.
        layoutView(static_cast<SHORT>(cx), static_cast<SHORT>(cy));
        const std::vector<SWP> moved = childPositions();
        ASSERT_EQ(fresh.size(), moved.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i) + " at " + std::to_string(cx));
            EXPECT_EQ(moved[i].x, fresh[i].x);
            EXPECT_EQ(moved[i].y, fresh[i].y);
            EXPECT_EQ(moved[i].cx, fresh[i].cx);
            EXPECT_EQ(moved[i].cy, fresh[i].cy);
        }
        // Position plus height is the upper edge, so button 0 still touches the top of the client.
        EXPECT_EQ(pos(viewButton(0)).y + pos(viewButton(0)).cy, cy);
        releaseViewBuffers();
        destroyView();
    }
}

// A file with one message in conference 0 and a started new message addressed to conference B. The
// two sets of values differ, so a header that takes a field from the wrong mode shows up.
MessageFile oneMessageFile() {
    MessageFile file;
    file.conferenceCount = 1;
    file.messageCounts[0] = 1;
    setFieldText(file.conferenceNames[0], "A General chat");
    MessageRecord record;
    setFieldText(record.subject, "Harbour news");
    setFieldText(record.from, "/123 (NIGHT OWL)");
    setFieldText(record.to, "/-1 ALL");
    setFieldText(record.reference, "4711");
    setFieldText(record.date, "01/02/93");
    file.messageTables[0].push_back(record);
    file.publicCount = 2;
    setFieldText(file.publicNames[0], "A General chat");
    setFieldText(file.publicNames[1], "B Boats for sale");
    file.publicLetters[0] = 'A';
    file.publicLetters[1] = 'B';
    setFieldText(file.newSubject, "Selling a dinghy");
    setFieldText(file.newTo, "/0 SYSOP");
    file.newConference = 'B';
    return file;
}

TEST_F(ViewTest, TheHeaderShowsTheValuesOfTheModeInItsColour) {
    makeView(1000, 500);
    const ViewMetrics& m = viewMetrics();
    MbbsPacket packet;
    packet.file() = oneMessageFile();
    // Called after the packet's file is replaced as a whole and before anything is painted from
    // it.
    packet.conferencesChanged();
    const MessageFile& file = packet.file();
    struct Case {
        const char* rule;
        bool open, replying, originating;
        LONG color;
        std::vector<std::string> fields; // Subject, From, To, Reference, Date
        std::string conference;
    };
    const Case cases[] = {
        {"reading shows the message in blue",
         true,
         false,
         false,
         CLR_BLUE,
         {"Harbour news", "/123 (NIGHT OWL)", "/-1 ALL", "4711", "01/02/93"},
         "A General chat"},
        {"a reply is from the user to the sender, in dark red",
         true,
         true,
         false,
         CLR_DARKRED,
         {"Harbour news", "/77 (ANN)", "/123 (NIGHT OWL)", "4711", "01/02/93"},
         "A General chat"},
        {"a new message has no reference or date, in black",
         true,
         false,
         true,
         CLR_BLACK,
         {"Selling a dinghy", "/77 (ANN)", "/0 SYSOP", "", ""},
         "B Boats for sale"},
        {"with no file only the configuration's name",
         false,
         false,
         false,
         CLR_BLUE,
         {"", "", "", "", ""},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        HeaderContent content{c.open, c.replying, c.originating, "/77 (ANN)", "OLVTCFG.CFG"};
        // The packet is set in the closed case too, so its empty header comes from the open flag
        // and not from a lack of data.
        content.packet = &packet;
        content.newSubject = fieldText(file.newSubject);
        content.newTo = fieldText(file.newTo);
        content.newConference = conferenceKeyOf(file.newConference);
        paint(content);
        std::vector<Painted> expected;
        // Buttons 0 to 4 are the labels of the fields in the order of the table. A value starts
        // one character past its label and half a line above the label's lower edge. An empty
        // value is expected to paint no string at all.
        for (USHORT i = 0; i < 5; ++i) {
            const SWP label = pos(viewButton(i));
            if (!c.fields[i].empty()) {
                expected.push_back({c.fields[i], label.x + label.cx + m.charWidth,
                                    label.y + m.lineHeight / 2, c.color});
            }
        }
        if (!c.conference.empty()) {
            // The conference name stands in the space near the bottom edge, 15 characters from the
            // left.
            expected.push_back(
                {c.conference, m.charWidth + 14 * m.charWidth, m.lineHeight / 2, c.color});
        }
        expected.push_back({"OLVTCFG.CFG", 1000 - 19 * m.charWidth, m.lineHeight / 2, c.color});
        // Stops here on a different count, since the loop below indexes both lists. The order
        // counts as well: fields, then the conference, then the configuration's name.
        ASSERT_EQ(painted.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(painted[i].text, expected[i].text);
            EXPECT_EQ(painted[i].x, expected[i].x) << expected[i].text;
            EXPECT_EQ(painted[i].y, expected[i].y) << expected[i].text;
            EXPECT_EQ(painted[i].color, expected[i].color) << expected[i].text;
        }
    }
}

// Values from the board are untrusted: a field with no terminating zero is
// painted only up to its end and only as far as the room before the buttons.
TEST_F(ViewTest, AValueIsCutAtTheCommandButtonsAndAtItsField) {
    makeView(400, 300);
    const ViewMetrics& m = viewMetrics();
    MbbsPacket packet;
    packet.file() = oneMessageFile();
    packet.conferencesChanged();
    MessageFile& file = packet.file();
    // Works on a copy of the record and then makes it the table's only entry.
    MessageRecord record = file.messageTables[0][0];
    record.from.fill('F');    // no zero anywhere
    record.subject.fill('S'); // the next field follows in memory
    file.messageTables[0] = {record};
    HeaderContent content{true, false, false, "", ""};
    content.packet = &packet;
    paint(content);
    const SWP label = pos(viewButton(1));
    const LONG start = label.x + label.cx + m.charWidth;
    // Counts the whole characters between the value's start and button 7; the division drops a
    // partial one. Room for 150 units at 8 units a character would give 18.
    const auto fitting = static_cast<std::size_t>((pos(viewButton(7)).x - start) / m.charWidth);
    // The room must be shorter than the field, or the cut would come from the field's end and not
    // from the buttons.
    ASSERT_LT(fitting, record.from.size());
    ASSERT_GE(painted.size(), 2u);
    EXPECT_EQ(painted[0].text, std::string(fitting, 'S'));
    EXPECT_EQ(painted[1].text, std::string(fitting, 'F'));

    // So narrow that the label reaches past the buttons: nothing of the value.
    releaseViewBuffers();
    destroyView();
    // At 16 characters wide, button 7 stands at 12, while a label such as button 0 is 13 wide, so
    // no room is left between them.
    makeView(16 * m.charWidth, 300);
    paint(content);
    for (const Painted& p : painted) {
        EXPECT_NE(p.text.front(), 'F');
    }
}

TEST_F(ViewTest, TextsPassThroughTheBuffersAsBytes) {
    makeView(800, 500);
    // Line drawing and accented letters of the board's code page survive.
    const std::string board = "\xC9\xCD\xBB Caf\x82\n\xBA ok";
    // The span is the view's own buffer: a test writes the text into it, ends it with a zero and
    // hands it to setViewText.
    std::span<char> buffer = messageBuffer();
    std::copy(board.begin(), board.end(), buffer.begin());
    buffer[board.size()] = '\0';
    setViewText(messageView(), buffer);
    EXPECT_EQ(messageTextLength(), board.size());
    std::string shown(64, '\0');
    // The query returns the number of characters copied, so the resize drops the unused rest of
    // the 64.
    shown.resize(static_cast<std::size_t>(
        WinQueryWindowText(messageView(), static_cast<LONG>(shown.size()), shown.data())));
    EXPECT_EQ(shown, board);

    // A buffer with no zero at all is read to its end and no further.
    std::fill(buffer.begin(), buffer.end(), 'x');
    setViewText(messageView(), buffer);
    EXPECT_EQ(messageTextLength(), viewBufferSize);

    // A zero in the first place means an empty text, though the rest of the buffer still holds
    // 'x'.
    buffer[0] = '\0';
    setViewText(messageView(), buffer);
    EXPECT_EQ(messageTextLength(), 0u);
    EXPECT_EQ(WinQueryWindowTextLength(messageView()), 0);
}

TEST_F(ViewTest, TheEditorExportsItsLinesWithCrLf) {
    makeView(800, 500);
    // An editor with no text exports nothing and returns 0.
    EXPECT_EQ(exportViewText(editorView()), 0);
    const std::string typed = "Hello\nthere";
    std::span<char> buffer = editorBuffer();
    std::copy(typed.begin(), typed.end(), buffer.begin());
    buffer[typed.size()] = '\0';
    setViewText(editorView(), buffer);
    // Wiped so that the text compared below can only come from the export, not from what was typed
    // in above.
    std::fill(buffer.begin(), buffer.end(), '\0');
    // The count includes the added CR: the 11 characters typed come back as 12.
    const LONG n = exportViewText(editorView());
    EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(n)), "Hello\r\nthere");
    EXPECT_EQ(messageTextLength(), 0u); // only the message view counts
}

} // namespace
} // namespace olv
