// The fixed-pitch font of clients and MLEs: the system's, made smaller on a
// screen whose width cannot hold the columns the program asked for, so that
// a layout measured in characters still fits the screen.
#include "platform/text/fixed_font.h"

#include "platform/controls/controls.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace olv::platform {
namespace {

constexpr double smallestPointSize = 5.0;

struct FixedFontState {
    LONG columns = 0; // 0: the system's font as it is
    QFont font;
    bool known = false;
};

FixedFontState& fixedFontState() {
    static FixedFontState s;
    return s;
}

int availableWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 1024;
}

QFont fittedFont(LONG columns) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const int room = availableWidth();
    while (columns > 0 && columns * fontAverageCharWidth(font) > room &&
           font.pointSizeF() * 0.9 >= smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() * 0.9);
    }
    return font;
}

} // namespace

QFont fixedPitchFont() {
    FixedFontState& s = fixedFontState();
    if (!s.known) {
        s.font = fittedFont(s.columns);
        s.known = true;
    }
    return s.font;
}

void setFixedFontColumns(LONG columns) {
    FixedFontState& s = fixedFontState();
    s.columns = columns;
    s.known = false;
}

} // namespace olv::platform

BOOL WinSetFixedFontColumns(LONG columns) {
    olv::platform::setFixedFontColumns(columns);
    return TRUE;
}
