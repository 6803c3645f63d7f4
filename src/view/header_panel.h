// The header panel painted beside the view's buttons: the message's five
// header values, the conference's name and the configuration's name, in the
// colour of the mode.
#pragma once

#include "engine/conference_key.h"
#include "engine/packet_reader.h"
#include "platform/pm.h"

#include <optional>
#include <string_view>

namespace olv {

// What the panel shows; the shell gathers it from the editing state, the
// loaded packet and the configuration.
struct HeaderContent {
    bool messageFileOpen = false;
    bool replying = false;
    bool originating = false;
    std::string_view ownAddress;
    std::string_view configName; // the configuration's fileName
    // While a reviewed reply is edited: its subject, addressee and reference.
    bool editingReviewed = false;
    std::string_view reviewedSubject{};
    std::string_view reviewedTo{};
    std::string_view reviewedReference{};
    // A moment's notice in the bottom strip (a save), in its full and brief
    // forms; empty when there is none.
    std::string_view notice{};
    std::string_view briefNotice{};
    bool viewingAnswered = false; // replying, with the answered message on show
    // The loaded packet while messageFileOpen: the message on show, and the
    // conferences a new message may go to.
    const PacketReader* packet = nullptr;
    // While a new message is written: its subject, addressee and conference.
    std::string_view newSubject{};
    std::string_view newTo{};
    ConferenceKey newConference{};
    // While a reviewed new message is edited, its conference; none for a
    // reviewed reply, which shows its reference instead.
    std::optional<ConferenceKey> reviewedNewConference{};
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
