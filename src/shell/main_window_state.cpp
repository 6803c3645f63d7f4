/*
 * Keeps the single window state, built at the first call.
 */
#include "shell/main_window_state.h"

#include "config/config_record.h"
#include "shell/qwk_capture.h"

namespace olv {

// Defined here because destroying the unique_ptr needs QwkCapture complete, and the header only
// declares it.
MainWindowState::MainWindowState() = default;
MainWindowState::~MainWindowState() = default;
MainWindowState::MainWindowState(MainWindowState&&) noexcept = default;
MainWindowState& MainWindowState::operator=(MainWindowState&&) noexcept = default;

MainWindowState& mainWindowState() {
    static MainWindowState state;
    return state;
}

void resetMainWindowState() {
    mainWindowState() = MainWindowState{};
}

} // namespace olv
