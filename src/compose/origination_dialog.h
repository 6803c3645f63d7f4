// The origination dialog (template 80): subject, addressee, conference and
// the receipt and private marks of a new message, stored on OK in the
// origination fields of the loaded message file. Template 81 is its form for
// a packet whose messages name their addressee.
#pragma once

#include "engine/conference_key.h"
#include "platform/pm.h"

#include <cstddef>
#include <string>
#include <vector>

namespace olv {

struct ConfigRecord;
struct MessageFile;

// The dialog's creation parameter: the address list comes from the
// configuration, the conferences from the packet; the file takes the answers.
struct OriginationParams {
    const ConfigRecord* config = nullptr;
    MessageFile* file = nullptr;
    // The conferences listed to choose from, in the board's order.
    std::vector<ConferenceInfo> conferences;
    // Take the chosen conference's key and the addressee's name (the entry
    // without its identifier) too, when given, for a packet whose messages
    // name their addressee.
    ConferenceKey* chosen = nullptr;
    std::string* chosenName = nullptr;
    // A packet whose messages name their addressee (QWK): the addressee is
    // any name typed, up to addresseeNameLimit, or one of those listed (ALL
    // and the names of the address list), and taken into `chosenName`. The
    // dialog then has no receipt mark, which such headers cannot carry.
    bool addresseeByName = false;
};

inline constexpr std::size_t addresseeNameLimit = 60;

MRESULT OriginationDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the dialog modally with `owner`: 1 when OK stored a new message's
// fields, 0 for Cancel.
ULONG runOrigination(HWND owner, OriginationParams params);

} // namespace olv
