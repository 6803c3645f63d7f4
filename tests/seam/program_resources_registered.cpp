// The program's resources, registered before any test runs as the shell
// registers them at start, for tests that open the program's own dialogs and
// windows without starting the whole program.
#include "platform/pm.h"
#include "resources/resources.h"

namespace {

[[maybe_unused]] const bool registered =
    WinRegisterResources(0, &olv::res::programResources) == TRUE;

} // namespace
