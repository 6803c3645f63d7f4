#include "shell/main_window_state.h"

#include "config/config_record.h"

namespace olv {
namespace {

MainWindowState& theState() {
    static MainWindowState state;
    return state;
}

} // namespace

MainWindowState& mainWindowState() {
    return theState();
}

void resetMainWindowState() {
    theState() = MainWindowState{};
}

} // namespace olv
