// The widget behind a window of a registered class (the main window's
// client): its paint events arrive as WM_PAINT, its size changes as WM_SIZE.
#include "platform/controls/controls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace olv::platform {
namespace {

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        HWND__* w = lookup(hwnd_);
        if (!w) {
            return;
        }
        QPainter painter(this);
        w->painter = &painter;
        w->paintRect = event->rect();
        WinSendMsg(hwnd_, WM_PAINT, nullptr, nullptr);
        if (HWND__* still = lookup(hwnd_)) {
            still->painter = nullptr;
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        HWND__* w = lookup(hwnd_);
        if (!w) {
            return;
        }
        w->cx = width();
        w->cy = height();
        placeChildren(*w);
        const QSize old = event->oldSize().expandedTo(QSize(0, 0));
        if (old != event->size()) {
            WinSendMsg(hwnd_, WM_SIZE, MPFROM2SHORT(old.width(), old.height()),
                       MPFROM2SHORT(width(), height()));
        }
    }

private:
    HWND hwnd_;
};

} // namespace

QWidget* createClientWidget(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::Client;
    return new ClientWidget(w.handle, parent); // owned by its Qt parent or the record
}

} // namespace olv::platform
