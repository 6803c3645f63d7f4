// CP437 at the boundary: every byte that is text survives the trip into a
// widget and back, and a character with no CP437 form comes back as "?".
#include "platform/pm_qt.h"
#include "platform/window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class CodePageTest : public WindowFixture {};

TEST_F(CodePageTest, EveryTextByteRoundTripsThroughTheConversion) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(pmToCp437(pmFromCp437(byte)), byte) << b;
    }
    // Beyond ASCII the bytes are CP437's letters and lines, not Latin-1.
    EXPECT_EQ(pmFromCp437("\x81\xe1\xc4\xdb"), QString::fromUtf8("\u00fc\u00df\u2500\u2588"));
}

TEST_F(CodePageTest, EntryFieldTextsRoundTripEveryPrintableByte) {
    std::string all;
    for (int b = 0x20; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    HWND entry = child(WC_ENTRYFIELD, WS_VISIBLE | ES_MARGIN, 5, 10, 10, 300, 20);
    WinSetWindowText(entry, all.c_str());
    std::string back(all.size() + 1, '\0');
    back.resize(static_cast<std::size_t>(
        WinQueryWindowText(entry, static_cast<LONG>(back.size()), back.data())));
    EXPECT_EQ(back, all);
}

TEST_F(CodePageTest, ACharacterWithoutACp437FormBecomesAQuestionMark) {
    const std::pair<const char*, std::string> cases[] = {
        {"a\u20acb", "a?b"},            // the euro sign
        {"\U0001F600", "?"},            // outside the basic plane: one character, one "?"
        {"\u00e9t\u00e9", "\x82t\x82"}, // e acute has a CP437 form
    };
    for (const auto& [typed, expected] : cases) {
        HWND entry = child(WC_ENTRYFIELD, WS_VISIBLE, 5, 10, 10, 300, 20);
        const QString text = QString::fromUtf8(typed);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(pmKeyboardWidget(entry), &press);
        char back[16];
        WinQueryWindowText(entry, sizeof back, back);
        EXPECT_EQ(std::string(back), expected) << typed;
        WinDestroyWindow(entry);
    }
}

} // namespace
