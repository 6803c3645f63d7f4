// Icon resources: SVG text rendered with Qt's SVG renderer.
#include "platform/windows/icon.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace olv::platform {
namespace {

QPixmap rendered(QSvgRenderer& renderer, QSize size) {
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

} // namespace

QPixmap pixmapFromSvg(const char* svg, QSize size) {
    QSvgRenderer renderer(QByteArray(svg ? svg : ""));
    return rendered(renderer, size);
}

// The picture is parsed once and drawn at each size.
QIcon iconFromSvg(const char* svg) {
    QSvgRenderer renderer(QByteArray(svg ? svg : ""));
    QIcon icon;
    for (const int side : {16, 32, 48, 64}) {
        icon.addPixmap(rendered(renderer, QSize(side, side)));
    }
    return icon;
}

} // namespace olv::platform
