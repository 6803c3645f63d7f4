// Access to the installed test hooks for the layer's own files.
#pragma once

#include "platform/pm_testhooks.h"

namespace olv::platform {

const PmTestHooks& testHooks();
int& modalDepth();

} // namespace olv::platform
