/*
 * Holds the single engine state, built on the first call to engine().
 */
#include "engine/mbbs/engine_state.h"

namespace olv {

EngineState& engine() {
    static EngineState state;
    return state;
}

} // namespace olv
