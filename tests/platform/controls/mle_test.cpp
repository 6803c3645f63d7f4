// The multi-line edit control: import and export through its buffer in each
// format, word wrap at a fixed format width exported as CR CR LF, the text
// limit on every way in, and the editing messages the view relies on.
#include "platform/pm_qt.h"
#include "platform/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr ULONG mleId = 600;
constexpr ULONG bufferSize = 12000;

class MleTest : public WindowFixture {
public:
    HWND makeMle(ULONG style, HWND owner = nullptr) {
        HWND mle = WinCreateWindow(client, WC_MLE, "", WS_VISIBLE | MLS_BORDER | style, 10, 10, 300,
                                   200, owner ? owner : client, HWND_TOP, mleId, nullptr, nullptr);
        WinSendMsg(mle, MLM_SETIMPORTEXPORT, MPFROMP(buffer.data()), MPFROMLONG(bufferSize));
        WinSendMsg(mle, MLM_SETTEXTLIMIT, MPFROMLONG(bufferSize), nullptr);
        return mle;
    }

    LONG import(HWND mle, const std::string& bytes) {
        bytes.copy(buffer.data(), bytes.size());
        IPT ipt = 0;
        return LONGFROMMR(WinSendMsg(mle, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(bytes.size())));
    }

    std::string exportAll(HWND mle) {
        const LONG length =
            LONGFROMMR(WinSendMsg(mle, MLM_QUERYFORMATTEXTLENGTH, nullptr, MPFROMLONG(-1)));
        IPT ipt = 0;
        ULONG count = static_cast<ULONG>(length);
        const LONG n = LONGFROMMR(WinSendMsg(mle, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&count)));
        EXPECT_EQ(n, length) << "exported bytes against the format length";
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }

    LONG charWidth() {
        HPS hps = WinGetPS(client);
        FONTMETRICS fm;
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        return fm.lAveCharWidth;
    }

    LONG textLength(HWND mle) {
        return LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, nullptr, nullptr));
    }

    std::string buffer = std::string(bufferSize, '\0');
};

TEST_F(MleTest, ImportAndExportKeepTheTextInEachFormat) {
    struct Case {
        ULONG format;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {MLFIE_CFTEXT, "one\r\ntwo\r\n", "one\r\ntwo\r\n"},     // CR LF both ways
        {MLFIE_CFTEXT, "one\ntwo", "one\r\ntwo"},               // a bare LF is a line end
        {MLFIE_NOTRANS, "one\r\ntwo", "one\ntwo"},              // NOTRANS exports LF
        {MLFIE_WINFMT, "one\r\ntwo", "one\r\ntwo"},             // a typed line end: CR LF
        {MLFIE_WINFMT, "one \r\r\ntwo", "one two"},             // an old wrap imports as nothing
        {MLFIE_CFTEXT, std::string("a\rb\0c", 5), "abc"},       // lone CR and NUL are no text
        {MLFIE_CFTEXT, "\x81\xe1\xb0\xfe", "\x81\xe1\xb0\xfe"}, // CP437 beyond ASCII
        {MLFIE_WINFMT, "", ""},                                 // empty exports 0 bytes
    };
    for (const Case& c : cases) {
        HWND mle = makeMle(0); // no word wrap: the only breaks are the text's own
        WinSendMsg(mle, MLM_FORMAT, MPFROMLONG(c.format), nullptr);
        EXPECT_EQ(import(mle, c.in), static_cast<LONG>(c.in.size())) << c.in;
        EXPECT_EQ(exportAll(mle), c.out) << c.in;
        WinDestroyWindow(mle);
    }
}

TEST_F(MleTest, WordWrapAtTheFormatWidthExportsAsCrCrLfWhateverTheControlsWidth) {
    std::string words;
    for (int i = 0; i < 20; ++i) {
        words += "word" + std::to_string(i % 10) + " "; // 6 characters each
    }
    const std::string typedLine = words + "\r\nend";
    std::string first;
    for (const LONG width : {200, 760}) {
        HWND mle = makeMle(MLS_WORDWRAP);
        WinSetWindowPos(mle, nullptr, 0, 0, width, 300, SWP_SIZE);
        RECTL rect{0, 0, 78 * charWidth(), 0};
        WinSendMsg(mle, MLM_SETFORMATRECT, MPFROMP(&rect), MPFROMLONG(MLFFMTRECT_LIMITHORZ));
        WinSendMsg(mle, MLM_FORMAT, MPFROMLONG(MLFIE_WINFMT), nullptr);
        import(mle, typedLine);
        const std::string out = exportAll(mle);
        // 13 words (78 characters) fit on the first line, the rest wraps.
        EXPECT_EQ(out.substr(0, 78 + 3), words.substr(0, 78) + "\r\r\n") << width;
        EXPECT_EQ(out.substr(out.size() - 5), "\r\nend") << width;
        EXPECT_EQ(out.find("\r\r\n", 81), std::string::npos) << width;
        if (first.empty()) {
            first = out;
        }
        EXPECT_EQ(out, first) << "the control's width changed the wrap";
        WinDestroyWindow(mle);
    }
}

TEST_F(MleTest, AnUnbrokenLineWrapsAfterExactlyTheFormatWidth) {
    const std::pair<std::size_t, std::string> cases[] = {
        {78, std::string(78, 'x')},                                  // fits: no wrap
        {79, std::string(78, 'x') + "\r\r\n" + std::string(1, 'x')}, // the 79th wraps
    };
    for (const auto& [length, expected] : cases) {
        HWND mle = makeMle(MLS_WORDWRAP);
        RECTL rect{0, 0, 78 * charWidth(), 0};
        WinSendMsg(mle, MLM_SETFORMATRECT, MPFROMP(&rect), MPFROMLONG(MLFFMTRECT_LIMITHORZ));
        WinSendMsg(mle, MLM_FORMAT, MPFROMLONG(MLFIE_WINFMT), nullptr);
        import(mle, std::string(length, 'x'));
        EXPECT_EQ(exportAll(mle), expected) << length;
        WinDestroyWindow(mle);
    }
}

std::vector<LONG> overflows; // the bytes each MLN_OVERFLOW told

MRESULT overflowOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == MLN_OVERFLOW) {
        overflows.push_back(LONGFROMMP(mp2));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// What the user's input loses to the limit is told to the owner; the
// program's own inserts are not.
TEST_F(MleTest, TheTextLimitHoldsForEveryWayIn) {
    using Way = std::function<void(MleTest&, HWND, const std::string&)>;
    WinRegisterClass(hab, "OverflowOwner", overflowOwnerProc, 0, 0);
    const HWND owner = child("OverflowOwner", 0, 700);
    struct Case {
        const char* name;
        Way way;
        std::vector<LONG> told;
    };
    const Case ways[] = {
        {"typing",
         [](MleTest&, HWND mle, const std::string& s) {
             QTest::keyClicks(pmKeyboardWidget(mle), QString::fromLatin1(s));
         },
         {1, 1}},
        {"pasting",
         [](MleTest&, HWND mle, const std::string& s) {
             QApplication::clipboard()->setText(QString::fromLatin1(s));
             QTest::keyClick(pmKeyboardWidget(mle), Qt::Key_V, Qt::ControlModifier);
         },
         {2}},
        {"MLM_INSERT",
         [](MleTest&, HWND mle, const std::string& s) {
             WinSendMsg(mle, MLM_INSERT, MPFROMP(s.c_str()), nullptr);
         },
         {}},
        {"MLM_IMPORT", [](MleTest& t, HWND mle, const std::string& s) { t.import(mle, s); }, {}},
    };
    for (const auto& [name, way, told] : ways) {
        HWND mle = makeMle(0, owner);
        WinSendMsg(mle, MLM_SETTEXTLIMIT, MPFROMLONG(10), nullptr);
        overflows.clear();
        way(*this, mle, "abcdef");
        way(*this, mle, "ghijkl");
        EXPECT_EQ(textLength(mle), 10) << name;
        EXPECT_EQ(overflows, told) << name;
        WinDestroyWindow(mle);
    }
}

TEST_F(MleTest, AFreshControlHasALimitTheViewCanRaise) {
    HWND mle = child(WC_MLE, WS_VISIBLE, mleId);
    const LONG limit = LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLIMIT, nullptr, nullptr));
    EXPECT_GT(limit, 0);
    WinSendMsg(mle, MLM_SETTEXTLIMIT, MPFROMLONG(12000), nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLIMIT, nullptr, nullptr)), 12000);
}

TEST_F(MleTest, EditingMessagesDeleteAppendAndBoundTheExport) {
    HWND mle = makeMle(0);
    import(mle, "first\r\nsecond");
    // Appending: the selection just past the end, then MLM_INSERT.
    const LONG end =
        LONGFROMMR(WinSendMsg(mle, MLM_QUERYFORMATTEXTLENGTH, nullptr, MPFROMLONG(-1)));
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(end + 1), MPFROMLONG(end + 1));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_INSERT, MPFROMP("\r\ntag"), nullptr)), 4);
    EXPECT_EQ(exportAll(mle), "first\r\nsecond\r\ntag");
    // An export stops at the buffer's size, never past it.
    WinSendMsg(mle, MLM_SETIMPORTEXPORT, MPFROMP(buffer.data()), MPFROMLONG(4));
    IPT ipt = 0;
    ULONG count = 100;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&count))), 4);
    EXPECT_EQ(buffer.substr(0, 4), "firs");
    EXPECT_EQ(ipt, 4);
    // Clearing with refresh off, as the view does.
    WinSendMsg(mle, MLM_DISABLEREFRESH, nullptr, nullptr);
    WinSendMsg(mle, MLM_DELETE, MPFROMLONG(0), MPFROMLONG(textLength(mle)));
    WinSendMsg(mle, MLM_ENABLEREFRESH, nullptr, nullptr);
    EXPECT_EQ(textLength(mle), 0);
    EXPECT_TRUE(pmWidget(mle)->updatesEnabled());
}

TEST_F(MleTest, AReadOnlyControlTakesNoTyping) {
    HWND mle = makeMle(MLS_READONLY);
    import(mle, "shown");
    QTest::keyClicks(pmKeyboardWidget(mle), QStringLiteral("typed"));
    EXPECT_EQ(textLength(mle), 5);
}

} // namespace
