/*
 * Builds the one state object at first use; a reset assigns into that same object, so references
 * to it stay valid while the old AppState is destroyed.
 */
#include "shell/main_window_state.h"

#include "config/config_record.h"

namespace olv {

MainWindowState& mainWindowState() {
    static MainWindowState state;
    return state;
}

void resetMainWindowState() {
    mainWindowState() = MainWindowState{};
}

} // namespace olv
