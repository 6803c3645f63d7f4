// The installed test hooks (empty unless the test seam set them) and the
// seam's small queries.
#include "platform/windows/test_hooks.h"

#include "platform/windows/window_impl.h"

namespace olv::platform {
namespace {

PmTestHooks& installed() {
    static PmTestHooks hooks;
    return hooks;
}

} // namespace

const PmTestHooks& testHooks() {
    return installed();
}

int& modalDepth() {
    static int depth = 0;
    return depth;
}

} // namespace olv::platform

void pmSetTestHooks(PmTestHooks hooks) {
    olv::platform::installed() = std::move(hooks);
}

int pmTestModalDepth() {
    return olv::platform::modalDepth();
}
