// The save-identifiers dialog (template 90): the From and To texts of the
// message on show, each storable one offered for the address list; OK
// appends the chosen ones and saves the configuration.
#pragma once

#include "platform/pm.h"

#include <string>
#include <string_view>

namespace olv {

struct ConfigRecord;

// What the dialog keeps about one of the two texts while it is open.
struct IdentifierChoice {
    std::string text; // the header field as it stands
    bool storable = false;
    bool chosen = false;
};

// The dialog's creation parameter. `from` and `to` are the dialog's own
// state, filled when it starts.
struct SaveIdentifiersParams {
    ConfigRecord* config = nullptr;
    std::string_view ownAddress;
    std::string_view fromText; // the message's From and To fields as it holds them
    std::string_view toText;
    IdentifierChoice from;
    IdentifierChoice to;
};

MRESULT SaveIdentifiersDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the dialog modally with `owner` for a message's From and To texts;
// it always ends with 0.
void runSaveIdentifiers(HWND owner, ConfigRecord& config, std::string_view ownAddress,
                        std::string_view from, std::string_view to);

} // namespace olv
