// Laying out and painting a document on pages: the fixed-pitch font with
// its lines touching, so the board's line drawing joins up; long lines
// wrapped at the page's width; a running head and "Page n of m" on each page.
#pragma once

#include "platform/pm.h"

class QPagedPaintDevice;

namespace olv::platform {

// Paints every page on the device (a printer or a PDF writer); false when
// the device cannot be painted on.
bool paintDocument(QPagedPaintDevice& device, const PRINTDOCUMENT& doc);

} // namespace olv::platform
