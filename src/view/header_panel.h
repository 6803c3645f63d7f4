// The header panel painted beside the view's buttons: the message's five
// header values, the conference's name and the configuration's name, in the
// colour of the mode.
#pragma once

#include "engine/mbbs/message_file.h"
#include "engine/packet_reader.h"
#include "platform/pm.h"

#include <string_view>

namespace olv {

// What the panel shows; the shell gathers it from the editing state, the
// loaded message file and the configuration.
struct HeaderContent {
    bool messageFileOpen = false;
    bool replying = false;
    bool originating = false;
    const MessageFile* file = nullptr; // the loaded file while messageFileOpen
    std::string_view ownAddress;
    std::string_view configName; // the configuration's fileName
    // While a reviewed reply is edited: its subject, addressee and reference.
    bool editingReviewed = false;
    std::string_view reviewedSubject{};
    std::string_view reviewedTo{};
    std::string_view reviewedReference{};
    const ConferenceKey* reviewedConference = nullptr; // a reviewed new message's conference
    // A moment's notice in the bottom strip (a save), in its full and brief
    // forms; empty when there is none.
    std::string_view notice{};
    std::string_view briefNotice{};
    bool viewingAnswered = false; // replying, with the answered message on show
    // The loaded packet: the conferences a new message may go to.
    const PacketReader* packet = nullptr;
    // A new message to a packet of another format than the board's: its
    // conference by key and its addressee by name, in place of the
    // origination fields' letter and identifier.
    const ConferenceKey* originationKey = nullptr;
    std::string_view originationTo{};
};

// Paints the panel and tells assistive technology what it shows: each label
// button's value as its description ("From: /57 (ODA BRENNAN)"), the
// conference's name on the Conference button, the configuration's name on
// the client, and the empty message view's hint while no file is open.
void paintHeader(HWND hwnd, HPS ps, const RECTL& update, const HeaderContent& content);

// The strip's words while the answered message is shown, and the empty
// view's hint; our own texts.
inline constexpr std::string_view answeredShownText = "Showing the message you are answering";
inline constexpr std::string_view noFileHint =
    "No message file is open. Put a packet from your board (u123@A.ZIP, say) in the Zip/Pow "
    "In/Out Directory and choose File > Unzip MBBS Message File, or read a message file of the "
    "Message Work Directory with File > Open Message File.";

} // namespace olv
