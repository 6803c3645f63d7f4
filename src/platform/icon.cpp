// Icon resources: SVG text rendered with Qt's SVG renderer.
#include "platform/icon.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace olv::platform {

// Renders SVG text into pixmaps and gathers four sizes into one icon. Null or invalid SVG gives a
// transparent pixmap, not a null one.
QPixmap pixmapFromSvg(const char* svg, QSize size) {
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    // A new QPixmap holds undefined pixels until filled.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QByteArray(svg ? svg : ""));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

QIcon iconFromSvg(const char* svg) {
    QIcon icon;
    for (const int side : {16, 32, 48, 64}) {
        icon.addPixmap(pixmapFromSvg(svg, QSize(side, side)));
    }
    return icon;
}

} // namespace olv::platform
