/*
 * Hands three menu commands to the reply, external editor and editor choice code; the external
 * edit starts with the command that the settings remember.
 */
#include "shell/editor_commands.h"

#include "compose/editor_command_dialog.h"
#include "compose/external_editor.h"
#include "compose/writing_commands.h"
#include "resources/ids.h"
#include "shell/settings.h"

namespace olv {
namespace {

void chooseEditor(HWND client) {
    // With no choice returned, the remembered command stays as it was.
    if (const auto chosen = chooseEditorCommand(client, rememberedEditorCommand())) {
        rememberEditorCommand(*chosen);
    }
}

} // namespace

bool runEditorCommand(HWND client, USHORT id) {
    switch (id) {
    case ids::menu::replyPrivately:
        startPrivateReply(client);
        return true;
    case ids::menu::externalEditor:
        editInExternalEditor(client, rememberedEditorCommand());
        return true;
    case ids::menu::editorCommand:
        chooseEditor(client);
        return true;
    }
    return false;
}

} // namespace olv
