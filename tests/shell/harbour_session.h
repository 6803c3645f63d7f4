// What the shell's GUI tests share: a file's bytes, a configured scratch
// directory with the harbour file read at start, and what the view shows.
#pragma once

#include "common/field_text.h"
#include "config/config_file.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "seam/scripted_user.h"
#include "view/message_view.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace olv::test {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A configuration of the scratch directory whose directories all exist.
inline void configure(const std::filesystem::path& dir) {
    ConfigRecord config;
    loadConfig(defaultConfigName, config);
    std::filesystem::create_directories(dir / "WORKDIRS");
    std::filesystem::create_directories(dir / "OUTBOUND");
    EXPECT_EQ(saveConfig(config), ConfigSave::written);
}

// The harbour file waits in the work directory; the chooser offered at
// start reads it.
inline void readHarbourAtStart(seam::ScriptedUser& user) {
    configure(user.dir());
    std::filesystem::copy_file(OLV_FIXTURES_DIR "/engine/HARBOUR.MSG",
                               user.dir() / "WORKDIRS" / "HARBOUR.MSG");
    user.onDialog(ids::dlg::messageFile, [](seam::Dialog& d) { d.pressKey(seam::Key::Enter); });
}

// Opens every dialog template of the program in turn, with the default
// dialog procedure, and runs `look` on each once it is up.
inline void openEveryTemplate(const std::function<void(seam::Dialog&, USHORT id)>& look) {
    for (const DLGTEMPLATE* dialog : res::programResources.dialogs) {
        seam::ScriptedUser user;
        const USHORT id = dialog->id;
        user.onDialog(id, [&look, id](seam::Dialog& d) {
            look(d, id);
            WinDismissDlg(d.hwnd(), DID_CANCEL);
        });
        user.runDialog(HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, id, nullptr);
    }
}

inline std::string windowText(HWND window) {
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        WinQueryWindowText(window, static_cast<LONG>(text.size()), text.data())));
    return text;
}

inline std::string subjectOnShow() {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || !messageIsOnShow(*packet)) {
        return {};
    }
    const ReadingPosition at = packet->onShow();
    return std::string(packet->field(at.conference, at.message, MessageField::subject));
}

// The text selected in the message view.
inline std::string selectedText() {
    const HWND view = messageView();
    const auto at = [view](USHORT which) {
        return LONGFROMMR(WinSendMsg(view, MLM_QUERYSEL, MPFROMSHORT(which), MPVOID));
    };
    const LONG start = at(MLFQS_MINSEL);
    return windowText(view).substr(static_cast<std::size_t>(start),
                                   static_cast<std::size_t>(at(MLFQS_MAXSEL) - start));
}

} // namespace olv::test
