// The fixed-pitch font the layer gives clients and MLEs. Internal to
// platform/.
#pragma once

#include "platform/pm.h"

#include <QFont>

namespace olv::platform {

QFont fixedPitchFont();
void setFixedFontColumns(LONG columns);

} // namespace olv::platform
