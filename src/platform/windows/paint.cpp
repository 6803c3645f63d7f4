// Presentation spaces: WinBeginPaint over the painter of the paint event
// being handled, WinGetPS for font queries; filling, colours, font metrics
// and text at a baseline point, all in the window's PM coordinates. The
// client of a standard window paints with the system's fixed-pitch font.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace olv::platform {
namespace {

// What one open handle stands for. Font and height are copied when the space opens, so a later
// change to the window does not reach it. The painter is borrowed from the paint event and never
// deleted here.
struct PresentationSpace {
    HWND hwnd = nullptr;
    QPainter* painter = nullptr; // null: no drawing, queries only
    QFont font;
    LONG color = CLR_DEFAULT;
    // The window's height, needed to turn PM's upward y into Qt's downward y.
    int height = 0;
};

struct Spaces {
    std::unordered_map<HPS, std::unique_ptr<PresentationSpace>> all;
    // Counting starts at 1 because 0 is what a failed open returns.
    HPS next = 1;
};

Spaces& spaces() {
    static Spaces s;
    return s;
}

// Null for a handle that was never given out or is already released; the callers turn that into
// their own error value.
PresentationSpace* psOf(HPS hps) {
    const auto it = spaces().all.find(hps);
    return it == spaces().all.end() ? nullptr : it->second.get();
}

HPS openSpace(HWND hwnd, QPainter* painter) {
    HWND__* w = lookup(hwnd);
    if (!w) {
        return 0;
    }
    auto ps = std::make_unique<PresentationSpace>();
    ps->hwnd = hwnd;
    ps->painter = painter;
    ps->font = windowFont(*w);
    ps->height = w->cy;
    const HPS hps = spaces().next++;
    spaces().all.emplace(hps, std::move(ps));
    return hps;
}

// The colour number is the index into the table, so the order of the entries matters: 2 gives red,
// 4 green.
QColor colorOf(LONG color) {
    static const QColor table[] = {
        Qt::white,     Qt::blue,        Qt::red,       QColor(255, 0, 255), Qt::green,
        Qt::cyan,      Qt::yellow,      Qt::gray,      Qt::darkGray,        Qt::darkBlue,
        Qt::darkRed,   Qt::darkMagenta, Qt::darkGreen, Qt::darkCyan,        QColor(128, 64, 0),
        Qt::lightGray,
    };
    // White, black and the default are picked out by name before the number is used as an index.
    if (color == CLR_WHITE) {
        return Qt::white;
    }
    if (color == CLR_BLACK || color == CLR_DEFAULT) {
        return Qt::black;
    }
    // The range test keeps the index inside the table; any other number draws black.
    return (color >= 0 && color <= CLR_PALEGRAY) ? table[color] : QColor(Qt::black);
}

// Measured rather than asked: font information does not always know.
bool fixedPitch(const QFont& font) {
    const QFontMetrics fm(font);
    // A narrow and a wide letter have equal advances only when the pitch is fixed.
    return fm.horizontalAdvance(QLatin1Char('i')) == fm.horizontalAdvance(QLatin1Char('W'));
}

LONG averageCharWidth(const QFont& font) {
    const QFontMetrics fm(font);
    if (fixedPitch(font)) {
        return fm.horizontalAdvance(QLatin1Char('x'));
    }
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Adding half of 52 rounds the mean to the nearest pixel: a total of 390 gives 416 / 52 = 8,
    // where plain division would give 7.
    return (fm.horizontalAdvance(alphabet) + 26) / 52;
}

void copyName(CHAR (&out)[FACESIZE], const QString& name) {
    const std::string bytes = toCp437(name);
    // A long name is cut to leave room for the terminating zero. CP437 has one byte per character,
    // so the cut cannot split one.
    const std::size_t n = std::min(bytes.size(), FACESIZE - 1);
    std::memcpy(out, bytes.data(), n);
    out[n] = '\0';
}

} // namespace

LONG fontAverageCharWidth(const QFont& font) {
    return averageCharWidth(font);
}

bool isFixedPitch(const QFont& font) {
    return fixedPitch(font);
}

} // namespace olv::platform

using namespace olv::platform;

HPS WinBeginPaint(HWND hwnd, HPS, PRECTL updateRect) {
    HWND__* w = lookup(hwnd);
    if (!w) {
        return 0;
    }
    if (updateRect) {
        // Outside a paint event there is no update rectangle, so the whole window is reported.
        const QRect r = w->painter ? w->paintRect : QRect(0, 0, w->cx, w->cy);
        *updateRect = toPmRect(r, w->cy);
    }
    // Outside a paint event the painter is null and the space answers queries only.
    return openSpace(hwnd, w->painter);
}

BOOL WinEndPaint(HPS hps) {
    // Only the record goes; the painter stays with its paint event. Ending the same handle twice
    // gives FALSE the second time.
    return spaces().all.erase(hps) ? TRUE : FALSE;
}

HPS WinGetPS(HWND hwnd) {
    return openSpace(hwnd, nullptr);
}

BOOL WinReleasePS(HPS hps) {
    return spaces().all.erase(hps) ? TRUE : FALSE;
}

BOOL WinFillRect(HPS hps, const RECTL* rect, LONG color) {
    PresentationSpace* ps = psOf(hps);
    if (!ps || !rect) {
        return FALSE;
    }
    if (ps->painter) {
        ps->painter->fillRect(toQtRect(*rect, ps->height), colorOf(color));
    }
    // A space without a painter still reports success, so callers need not know whether a paint
    // event is running.
    return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG length, PFONTMETRICS metrics) {
    PresentationSpace* ps = psOf(hps);
    // A buffer shorter than the whole structure is refused and left untouched.
    if (!ps || !metrics || length < static_cast<LONG>(sizeof(FONTMETRICS))) {
        return FALSE;
    }
    const QFontMetrics fm(ps->font);
    FONTMETRICS m{};
    copyName(m.szFamilyname, QFontInfo(ps->font).family());
    copyName(m.szFacename, QFontInfo(ps->font).styleName());
    m.lEmHeight = fm.ascent() + fm.descent();
    m.lXHeight = fm.xHeight();
    m.lMaxAscender = fm.ascent();
    m.lMaxDescender = fm.descent();
    m.lExternalLeading = fm.leading();
    m.lAveCharWidth = averageCharWidth(ps->font);
    // A fixed-pitch font's rare wide glyphs do not make its cells wider.
    m.lMaxCharInc = fixedPitch(ps->font) ? m.lAveCharWidth : fm.maxWidth();
    m.lMaxBaselineExt = fm.height();
    m.lEmInc = m.lAveCharWidth;
    *metrics = m;
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG color) {
    PresentationSpace* ps = psOf(hps);
    if (!ps) {
        return FALSE;
    }
    // Only remembered here; GpiCharStringAt hands it to the painter. WinFillRect takes its own
    // colour and ignores this one.
    ps->color = color;
    return TRUE;
}

LONG GpiQueryColor(HPS hps) {
    PresentationSpace* ps = psOf(hps);
    return ps ? ps->color : CLR_ERROR;
}

LONG GpiCharStringAt(HPS hps, const POINTL* start, LONG count, PCCH text) {
    PresentationSpace* ps = psOf(hps);
    if (!ps || !start || !text || count < 0) {
        return GPI_ERROR;
    }
    // The length comes from count, so the text needs no terminating zero.
    const std::string_view bytes(text, static_cast<std::size_t>(count));
    // Recorded as asked, whether or not a paint event is drawing right now.
    if (const auto& hook = testHooks().stringPainted) {
        hook(ps->hwnd, bytes, *start, ps->color);
    }
    if (ps->painter) {
        // Pen and font are set for each string, since the painter knows nothing of the space's
        // colour and font.
        ps->painter->setPen(colorOf(ps->color));
        ps->painter->setFont(ps->font);
        // Qt draws with the baseline at this point: in a window 100 high, a PM y of 20 becomes 80.
        ps->painter->drawText(QPoint(start->x, ps->height - start->y), fromCp437(bytes));
    }
    return GPI_OK;
}
