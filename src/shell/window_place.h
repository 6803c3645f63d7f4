// Where a remembered window goes: its size at most the work area's, moved
// so that all of it lies within the work area.
#pragma once

#include "platform/pm.h"

#include <algorithm>

namespace olv {

inline RECTL placeWithin(const RECTL& wanted, const RECTL& area) {
    const LONG areaWidth = area.xRight - area.xLeft;
    const LONG areaHeight = area.yTop - area.yBottom;
    const LONG width = std::clamp<LONG>(wanted.xRight - wanted.xLeft, 1, areaWidth);
    const LONG height = std::clamp<LONG>(wanted.yTop - wanted.yBottom, 1, areaHeight);
    const LONG x = std::clamp<LONG>(wanted.xLeft, area.xLeft, area.xRight - width);
    const LONG y = std::clamp<LONG>(wanted.yBottom, area.yBottom, area.yTop - height);
    return {x, y, x + width, y + height};
}

} // namespace olv
