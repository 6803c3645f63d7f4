// The part of the application state that the compose handlers use.
#pragma once

#include "compose/compose_context.h"
#include "config/config_record.h"
#include "shell/app_state.h"
#include "shell/qwk_capture.h"
#include "shell/qwk_commands.h"
#include "shell/settings.h"

namespace olv {

inline ComposeContext composeContextOf(const AppState& app) {
    ComposeContext context{app.config.get(),
                           app.ownAddress(),
                           app.boardName(),
                           app.sysopName(),
                           rememberedNewCountsInChooser(),
                           {}};
    // An open QWK capture goes before the configuration's directory. With neither, openReplies
    // stays empty.
    if (QwkCapture* qwk = qwkCapture()) {
        context.openReplies = [qwk] { return qwk->openReplies(false); };
    } else if (app.config) {
        // Holds app by reference, so the context must not outlive it. The directory is read at the
        // call, from the configuration loaded by then.
        context.openReplies = [&app] {
            return app.capture.openRepliesIn(app.config->zipDir.data());
        };
    }
    return context;
}

} // namespace olv
