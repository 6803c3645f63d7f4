// The origination dialog. OK refuses a message to everybody (the second
// address entry) that is private or asks for a receipt, and an entry whose
// identifier does not fit a message header; the dialog then stays as the
// user left it. Cancel stores nothing. In its form for a packet that names
// addressees, OK refuses an empty name and a private message to ALL.
#include "compose/origination_dialog.h"

#include "common/field_text.h"
#include "common/letter_case.h"
#include "common/trimmed_text.h"
#include "compose/address_text.h"
#include "compose/editing_state.h"
#include "compose/list_items.h"
#include "compose/problem_box.h"
#include "config/config_record.h"
#include "resources/box_titles.h"
#include "resources/ids.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace olv {
namespace {

namespace item = ids::origination;

constexpr auto subjectLimit = static_cast<USHORT>(newSubjectLimit);
constexpr SHORT everybodyPosition = 1; // "/-1 ALL", kept there by the address editor
constexpr SHORT itemTextLimit = 79;
constexpr std::string_view everybody = "ALL";

// Holds only after initDialog has stored the pointer. It points at runOrigination's own parameter,
// which outlives the modal dialog.
const OriginationParams& paramsOf(HWND dlg) {
    return *static_cast<const OriginationParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// The labels keep the order of `conferences`, because storeFields uses the selected position as an
// index into it.
std::vector<std::string> conferenceLabels(const std::vector<ConferenceInfo>& conferences) {
    std::vector<std::string> labels;
    for (const ConferenceInfo& conference : conferences) {
        labels.push_back(conference.label);
    }
    return labels;
}

// The list's order is kept as it is: everybodyPosition counts on the second entry being the one
// for everybody.
std::vector<std::string> addresses(const ConfigRecord& config) {
    std::vector<std::string> texts;
    for (const EntryNode* node = config.addressList.get(); node; node = node->next.get()) {
        texts.emplace_back(fieldText(node->text));
    }
    return texts;
}

// The subject field takes the focus first with its default text selected,
// so that what the user types replaces it.
void selectDefaultSubject(HWND dlg) {
    const LONG length = WinQueryDlgItemTextLength(dlg, item::subject);
    WinSendDlgItemMsg(dlg, item::subject, EM_SETSEL,
                      MPFROM2SHORT(0, static_cast<USHORT>(std::min<LONG>(length, subjectLimit))),
                      MPVOID);
}

// The entry's words beside its identifier: "ALL" of "/-1 ALL".
std::string nameOfEntry(std::string_view entry, std::string_view identifier) {
    // The identifier must occur in the entry. For "/57 ODA BRENNAN" and "/57" the part before it
    // is empty and the part after it is " ODA BRENNAN", which trims to "ODA BRENNAN". An empty
    // identifier is found at 0 and leaves the whole entry as the name.
    std::string name(entry.substr(0, entry.find(identifier)));
    name += entry.substr(std::min(entry.size(), entry.find(identifier) + identifier.size()));
    return std::string(trimmed(name, " "));
}

// ALL first, then the address list's names without their identifiers, each
// once.
std::vector<std::string> addresseeNames(const ConfigRecord& config) {
    std::vector<std::string> names{std::string(everybody)};
    for (const std::string& entry : addresses(config)) {
        const std::string name = nameOfEntry(entry, addressIdentifier(entry));
        // Letter case is ignored, so the list's own "/-1 ALL" adds no second ALL. An entry with
        // nothing beside its identifier is left out, as it has no name to offer.
        if (!name.empty() && std::ranges::none_of(names, [&](const std::string& listed) {
                return equalIgnoringCase(listed, name);
            })) {
            names.push_back(name.substr(0, addresseeNameLimit));
        }
    }
    return names;
}

MRESULT initDialog(HWND dlg, OriginationParams* params) {
    // Stored before anything else, since the OK handlers reach the parameters only through this
    // window word.
    WinSetWindowPtr(dlg, QWL_USER, params);
    WinSendDlgItemMsg(dlg, item::subject, EM_SETTEXTLIMIT, MPFROMSHORT(subjectLimit), MPVOID);
    selectDefaultSubject(dlg);
    fillListItems(dlg, item::conference, conferenceLabels(params->conferences));
    if (params->addresseeByName) {
        WinSendDlgItemMsg(dlg, item::to, EM_SETTEXTLIMIT, MPFROMSHORT(addresseeNameLimit), MPVOID);
        fillListItems(dlg, item::to, addresseeNames(*params->config)); // ALL selected
    } else {
        // Whole entries are listed here, identifiers included, because acceptMessage takes the
        // identifier from the text of the selected line.
        fillListItems(dlg, item::to, addresses(*params->config));
    }
    return MRFROMLONG(0);
}

// With nothing selected the list box answers LIT_NONE, which the cast to SHORT turns into -1;
// callers that index with the result must test for that.
SHORT selectedPosition(HWND dlg, ULONG id) {
    return static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

std::string itemText(HWND dlg, ULONG id, SHORT position) {
    // Zeroed at the start, so a query that copies nothing gives an empty string.
    std::array<char, itemTextLimit + 1> text{};
    WinSendDlgItemMsg(dlg, id, LM_QUERYITEMTEXT, MPFROM2SHORT(position, itemTextLimit),
                      MPFROMP(text.data()));
    return text.data();
}

bool isChecked(HWND dlg, ULONG id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

void tellUnfitEntry(HWND dlg, const std::string& entry) {
    const std::string text = "The address entry \"" + entry +
                             "\" has no identifier that a message header can carry: a \"/\" "
                             "followed by the correspondent's number, at most 9 characters up "
                             "to the first blank. Choose another entry.";
    tellProblem(dlg, text);
}

std::string subjectText(HWND dlg) {
    // One byte more than the field's limit, so that a subject of full length still has its closing
    // null.
    std::array<char, newSubjectLimit + 1> text{};
    WinQueryDlgItemText(dlg, item::subject, static_cast<LONG>(text.size()), text.data());
    return text.data();
}

// Called only after every refusal has been passed, so a refused or cancelled dialog leaves the
// caller's fields untouched. It has to run before the dialog is dismissed, because it still reads
// the subject and the conference from the controls.
void storeFields(HWND dlg, const OriginationParams& params, std::string_view identifier,
                 std::string name, bool isPrivate, bool receipt) {
    NewMessage& fields = *params.fields;
    fields.privateMark = isPrivate;
    fields.receipt = receipt;
    fields.toIdentifier = identifier;
    fields.toName = std::move(name);
    fields.subject = subjectText(dlg);
    const SHORT conference = selectedPosition(dlg, item::conference);
    // No selection (-1) or a position past the end gives a default ConferenceKey instead of
    // reading outside the list: with three conferences, positions 0 to 2 are taken.
    fields.conference =
        conference >= 0 && static_cast<std::size_t>(conference) < params.conferences.size()
            ? params.conferences[static_cast<std::size_t>(conference)].key
            : ConferenceKey{};
}

// The name typed or chosen, without the blanks around it.
std::string typedName(HWND dlg) {
    std::array<char, addresseeNameLimit + 1> text{};
    WinQueryDlgItemText(dlg, item::to, static_cast<LONG>(text.size()), text.data());
    return std::string(trimmed(text.data()));
}

// The form for packets that name addressees. It stores an empty identifier and no receipt, and it
// returns with the dialog still open when the name is refused.
void acceptNamedMessage(HWND dlg) {
    const std::string name = typedName(dlg);
    const bool isPrivate = isChecked(dlg, item::privateMessage);
    if (name.empty()) {
        tellProblem(dlg, "Type the name of whom the message is to, or ALL for everybody.");
        return;
    }
    // The name may have been typed, so ALL is known by its text and not by its position; "all" is
    // refused as well.
    if (isPrivate && equalIgnoringCase(name, everybody)) {
        WinMessageBox(HWND_DESKTOP, dlg, "Messages To All Can Not Be Private!", titles::version1_10,
                      0, MB_OK);
        return;
    }
    storeFields(dlg, paramsOf(dlg), {}, name, isPrivate, false);
    WinDismissDlg(dlg, 1);
}

void acceptMessage(HWND dlg) {
    if (paramsOf(dlg).addresseeByName) {
        acceptNamedMessage(dlg);
        return;
    }
    const SHORT to = selectedPosition(dlg, item::to);
    const bool isPrivate = isChecked(dlg, item::privateMessage);
    const bool receipt = isChecked(dlg, item::receipt);
    // Everybody is known by position here, not by the entry's words. Without a private mark or a
    // receipt the message to everybody passes on to the identifier check like any other.
    if (to == everybodyPosition && (isPrivate || receipt)) {
        WinMessageBox(HWND_DESKTOP, dlg, "Messages To All Can Not Be Private or Return Receipts!",
                      titles::version1_10, 0, MB_OK);
        return;
    }
    // A cut identifier would name another correspondent.
    const std::string entry = itemText(dlg, item::to, to);
    // A view, so `entry` has to stay alive until storeFields has copied the identifier.
    const std::string_view identifier = addressIdentifier(entry);
    if (identifier.empty() || identifier.size() > addresseeIdentifierLimit) {
        tellUnfitEntry(dlg, entry);
        return;
    }
    // Both forms of the addressee are stored, "/57" and "ODA BRENNAN", so addresseeOf can answer
    // with either.
    storeFields(dlg, paramsOf(dlg), identifier, nameOfEntry(entry, identifier), isPrivate, receipt);
    WinDismissDlg(dlg, 1);
}

} // namespace

MRESULT OriginationDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<OriginationParams*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
            acceptMessage(dlg);
            // OK must not go on to the default procedure, even after a refusal: that would dismiss
            // the dialog and lose what the user entered.
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, 0);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

// The dialog works on this function's own copy of `params`, but the result goes out through its
// `fields` pointer. What `fields` and `config` point at must therefore live until the call
// returns.
ULONG runOrigination(HWND owner, OriginationParams params) {
    const USHORT dialog =
        params.addresseeByName ? ids::dlg::originationByName : ids::dlg::origination;
    const ULONG result =
        WinDlgBox(HWND_DESKTOP, owner, OriginationDlgProc, NULLHANDLE, dialog, &params);
    // Only an accepted message gives 1; Cancel and a dialog that could not be run both give 0.
    return result == 1 ? 1 : 0;
}

} // namespace olv
