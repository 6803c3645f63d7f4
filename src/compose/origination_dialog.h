// The origination dialog (template 80): subject, addressee, conference and
// the receipt and private marks of a new message, stored on OK in the new
// message's fields. Template 81 is its form for a packet whose messages name
// their addressee.
#pragma once

#include "engine/conference_key.h"
#include "platform/pm.h"

#include <cstddef>
#include <string>
#include <vector>

namespace olv {

struct ConfigRecord;
struct NewMessage;

// The dialog's creation parameter: the address list comes from the
// configuration, the conferences from the packet; `fields` takes the
// answers: the chosen conference's key, the entry's identifier and its name
// (the entry without its identifier).
struct OriginationParams {
    const ConfigRecord* config = nullptr;
    NewMessage* fields = nullptr;
    // The conferences listed to choose from, in the board's order.
    std::vector<ConferenceInfo> conferences;
    // A packet whose messages name their addressee (QWK): the addressee is
    // any name typed, up to addresseeNameLimit, or one of those listed (ALL
    // and the names of the address list), and taken as the name alone. The
    // dialog then has no receipt mark, which such headers cannot carry.
    bool addresseeByName = false;
};

inline constexpr std::size_t addresseeNameLimit = 60;
inline constexpr std::size_t newSubjectLimit = 60;
// The longest identifier a message header carries ("/123456789").
inline constexpr std::size_t addresseeIdentifierLimit = 9;

MRESULT OriginationDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the dialog modally with `owner`: 1 when OK stored a new message's
// fields, 0 for Cancel.
ULONG runOrigination(HWND owner, OriginationParams params);

} // namespace olv
