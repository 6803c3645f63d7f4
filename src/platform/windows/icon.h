// Pictures of icon resources, drawn from their SVG text.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace olv::platform {

QIcon iconFromSvg(const char* svg);
QPixmap pixmapFromSvg(const char* svg, QSize size);

} // namespace olv::platform
