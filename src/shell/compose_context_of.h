// The part of the application state that the compose handlers use.
#pragma once

#include "compose/compose_context.h"
#include "shell/app_state.h"
#include "shell/settings.h"

namespace olv {

inline ComposeContext composeContextOf(const AppState& app) {
    return {app.config.get(), app.ownAddress(), app.boardName(), app.sysopName(),
            rememberedNewCountsInChooser()};
}

} // namespace olv
