// PM geometry on Qt: positions from the parent's bottom-left corner, y
// upward, kept in the window's record so that a child keeps its distance from
// the parent's bottom edge when the parent changes height; the geometry,
// visibility, enabling, focus and invalidation operations.
#include "platform/windows/window_impl.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace olv::platform {
namespace {

// The full height of the primary screen, taskbars included, is the base for turning top-level y
// positions upward; 768 stands in when there is no screen.
int screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

QRect qtRectOf(const HWND__& w) {
    const int parentHeight = heightOf(w.parent);
    // Qt wants the top edge, counted downward. In a parent 400 high, y 10 and cy 30 give a top of
    // 400 - (10 + 30) = 360.
    const QRect r(w.x, parentHeight - (w.y + w.cy), w.cx, w.cy);
    if (w.control && w.control->widgetRect) {
        return w.control->widgetRect(w, r);
    }
    return r;
}

} // namespace

// A null or unknown handle counts as the desktop, so a window without a parent is measured against
// the screen.
int heightOf(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    if (!w) {
        return screenHeight();
    }
    return w->cy;
}

void placeWidget(HWND__& w) {
    if (!w.widget) {
        return;
    }
    if (w.kind == WindowKind::Frame) {
        // A top-level window's position is that of its outer frame, as its
        // move events report it, so a position read back places it again.
        const QRect r = qtRectOf(w);
        // QWidget's setGeometry would place the area inside the decorations; move places the outer
        // frame, while resize still sets the inner size.
        w.widget->resize(r.size());
        w.widget->move(r.topLeft());
    } else {
        w.widget->setGeometry(qtRectOf(w));
    }
    if (w.kind == WindowKind::Frame) {
        layoutFrame(w);
    }
    placeChildren(w);
}

void placeChildren(HWND__& w) {
    for (HWND child : w.children) {
        // The client is left out because layoutFrame sets its geometry below the menu bar and
        // places its children itself.
        if (HWND__* c = lookup(child); c && c->kind != WindowKind::Client) {
            placeWidget(*c);
        }
    }
}

// The top and right edges of a RECTL are exclusive. With height 100, yBottom 10 and yTop 30 become
// top 70 and height 20.
QRect toQtRect(const RECTL& r, int height) {
    return QRect(r.xLeft, height - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom);
}

RECTL toPmRect(const QRect& r, int height) {
    // Adds the height to top() because QRect's bottom() is one less than that sum, which would
    // lose a row.
    return RECTL{r.left(), height - (r.top() + r.height()), r.left() + r.width(), height - r.top()};
}

QWidget* focusTargetOf(const HWND__& w) {
    if (w.control && w.control->focusTarget) {
        return w.control->focusTarget(w);
    }
    return w.widget;
}

} // namespace olv::platform

using namespace olv::platform;

BOOL WinQueryWindowRect(HWND hwnd, PRECTL rect) {
    HWND__* w = lookup(hwnd);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = RECTL{0, 0, w->cx, w->cy};
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP swp) {
    HWND__* w = lookup(hwnd);
    if (!w || !swp) {
        return FALSE;
    }
    *swp = SWP{0, w->cy, w->cx, w->y, w->x, nullptr, hwnd, 0, 0};
    return TRUE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags) {
    HWND__* w = lookup(hwnd);
    if (!w) {
        return FALSE;
    }
    if (flags & SWP_MOVE) {
        w->x = x;
        w->y = y;
    }
    if (flags & SWP_SIZE) {
        w->cx = cx;
        w->cy = cy;
    }
    if (flags & (SWP_MOVE | SWP_SIZE)) {
        // Runs once, after both position and size are recorded. A change of size alone also shifts
        // the Qt top edge, since the bottom-left corner stays fixed: in a parent 400 high at y 10,
        // growing cy from 30 to 50 moves the top from 360 to 340.
        placeWidget(*w);
    }
    if (flags & SWP_ZORDER) {
        behind == HWND_BOTTOM ? w->widget->lower() : w->widget->raise();
    }
    if (flags & (SWP_SHOW | SWP_HIDE)) {
        WinShowWindow(hwnd, (flags & SWP_SHOW) ? TRUE : FALSE);
    }
    if ((flags & SWP_ACTIVATE) && w->widget) {
        w->widget->activateWindow();
    }
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL show) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return FALSE;
    }
    w->style = show ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
    w->widget->setVisible(show != FALSE);
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    // Qt's answer, not the WS_VISIBLE bit: a window shown inside a hidden parent counts as
    // invisible.
    return (w && w->widget && w->widget->isVisible()) ? TRUE : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL enable) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return FALSE;
    }
    w->style = enable ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED);
    w->widget->setEnabled(enable != FALSE);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget && w->widget->isEnabled()) ? TRUE : FALSE;
}

BOOL WinSetFocus(HWND, HWND hwnd) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return FALSE;
    }
    QWidget* target = focusTargetOf(*w);
    target->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

HWND WinQueryFocus(HWND) {
    return windowOfWidget(QApplication::focusWidget());
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return FALSE;
    }
    if (rect) {
        // The rectangle is in the window's own coordinates, so it is flipped by the window's
        // height, not its parent's.
        w->widget->update(toQtRect(*rect, w->cy));
    } else {
        w->widget->update();
    }
    return TRUE;
}

BOOL WinUpdateWindow(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return FALSE;
    }
    if (w->widget->isVisible()) {
        // repaint paints before it returns, whereas the update calls of WinInvalidateRect wait for
        // the event loop.
        w->widget->repaint();
    }
    return TRUE;
}

BOOL WinQueryWorkArea(const RECTL* rect, PRECTL area) {
    if (!area) {
        return FALSE;
    }
    const int desktopHeight = heightOf(nullptr);
    const QPoint centre = rect ? toQtRect(*rect, desktopHeight).center() : QPoint();
    // Null when the centre lies on no screen, as in a gap between monitors or beyond their edges.
    QScreen* screen = rect ? QGuiApplication::screenAt(centre) : nullptr;
    int nearest = std::numeric_limits<int>::max();
    // The list is empty unless a rectangle was given and no screen holds its centre, so the search
    // is skipped otherwise.
    for (QScreen* s : rect && !screen ? QGuiApplication::screens() : QList<QScreen*>()) {
        const QRect g = s->geometry();
        const QPoint inside(std::clamp(centre.x(), g.left(), g.right()),
                            std::clamp(centre.y(), g.top(), g.bottom()));
        // The distance runs from the centre to the closest point of the screen. For a 1920 by 1080
        // screen at the origin, centre (2000, 1100) clamps to (1919, 1079), giving 81 + 21 = 102.
        // On a tie the earlier screen stays.
        if (const int d = (inside - centre).manhattanLength(); d < nearest) {
            nearest = d;
            screen = s;
        }
    }
    screen = screen ? screen : QGuiApplication::primaryScreen();
    *area = screen ? toPmRect(screen->availableGeometry(), desktopHeight) : RECTL{0, 0, 1024, 768};
    return TRUE;
}
