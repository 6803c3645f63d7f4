/*
 * Holds the user guide as constant data and answers which part of it belongs to a dialog. One
 * table carries the parts with heading and text, and guideParts hands it out whole; a second table
 * pairs dialog template ids with topics, and helpTopicOfDialog searches it. HelpTopic is the link
 * between the two: a topic found for a dialog names the part to open. Nothing here changes at run
 * time, so the functions can be called in any order.
 */
#include "resources/help_guide.h"

#include "resources/ids.h"

namespace olv::res {
namespace {

// One part for each HelpTopic, in the order of the enum; the first also serves as the fallback of
// helpTopicOfDialog, so moving it changes what dialogs without a row open. Neighbouring literals
// are joined with nothing between them, so a line that breaks between words needs its closing
// space: "(a file " and "named like" would otherwise run together. A blank line, written \n\n,
// ends a paragraph. Menu names and shortcuts are plain text with no tie to the real menus, so a
// renamed command must be changed here by hand. The Keys entry keeps its heading and place
// although its text is empty.
constexpr GuidePart parts[] = {
    {HelpTopic::packets, "Where a packet goes",
     "Have the board capture your new mail and download the packet it packs it in (a file "
     "named like u123@B.ZIP). Put the packet into the Zip/Pow In/Out Directory of your "
     "configuration; Configuration > Edit Directorys.. shows and changes it.\n\n"
     "File > Unzip MBBS Message File... lists the packets there. UnZip unpacks the chosen "
     "one into the Message Work Directory (Olvanta unpacks it itself; no other program is "
     "needed), and the Message dialog follows: Read opens the message file. File > Open "
     "Message File... opens a message file that was unpacked before. Delete in either "
     "dialog removes the chosen file.\n\n"
     "A board that hands out QWK packets (BBSID.QWK, or .QW0 to .QW9) is read the same way: "
     "put the packet into the Zip/Pow In/Out Directory and choose File > Open QWK Packet... "
     "(Ctrl+Shift+Q). Olvanta unpacks it into a directory of the board's own in the Message "
     "Work Directory and shows it with its conferences by number and name. Your replies and "
     "new messages go into BBSID.REP beside the packet: upload that file to the board."},
    {HelpTopic::reading, "Reading and Next Unread",
     "One message is shown at a time: its Subject, From, To, Reference and Date beside the "
     "label buttons, its text below, the conference and the configuration in the strip at "
     "the bottom.\n\n"
     "<- and -> (Alt+P, Alt+N) show the previous and the next message. A label button opens "
     "a list of that field's values to jump to (Ctrl+1 to Ctrl+5), and Conference... "
     "(Ctrl+L) chooses another conference.\n\n"
     "Marks > Next Unread (Ctrl+U) shows the next new message, across the conferences and "
     "round the file once. Space in the message text pages down and, at its end, goes on "
     "to the next new message."},
    {HelpTopic::finding, "Finding a message",
     "Edit > Find... (Ctrl+F) looks for a text in the fields you tick and in the message "
     "text, with or without regard to letter case, in this conference or in every "
     "conference from the message on show onward. The message found is shown with the "
     "match selected; Find Next (Ctrl+G) goes on from there."},
    {HelpTopic::writing, "Replying and quoting",
     "R (Ctrl+R) answers the message on show. The header turns dark red and the buttons "
     "become I, T, S and Q: I (Ctrl+W) shows the message you answer and back, T (Ctrl+T) "
     "adds a tag line, S (Ctrl+S) saves the reply and Q (Ctrl+Q) quits it.\n\n"
     "Message > Quote Message (Ctrl+K) inserts the answered message at the insertion point, "
     "each line behind \"> \", under a line that names its writer.\n\n"
     "Message > Reply Privately (Ctrl+Shift+R) answers as R does, with the reply marked "
     "private. Edit > Edit in External Editor (Ctrl+Shift+X) hands the text to the editor "
     "named in Configuration > Editor... and takes it back when that editor ends.\n\n"
     "O (Ctrl+O) writes a new message: a subject, an addressee from your address list, a "
     "conference, and whether it is private or wants a receipt. A (Ctrl+I) stores a "
     "message's sender and addressee in the address list."},
    {HelpTopic::replyFile, "The reply file and where to upload it",
     "Every message you save is added to the reply file ID<your number>.POW in the Zip/Pow "
     "In/Out Directory. Upload that file to the board; the board reads your replies from "
     "it.\n\n"
     "File > Review Replies... lists what the reply file holds before you upload it: View "
     "shows a reply, Edit puts it into the editor (Save replaces it, Quit leaves it as it "
     "was), Delete removes it.\n\n"
     "A message is never lost on the way: when the reply file cannot take it you are told "
     "why, and the text stays in the editor."},
    {HelpTopic::marks, "Marks",
     "Each message carries its marks: N new, A answered, P personal (written to you), B "
     "bookmarked. The Marks pull-down moves to the next and the previous new message, marks "
     "a message or a whole conference read, sets and takes off a bookmark, and goes to the "
     "next bookmarked or personal message. The marks of each board are kept across "
     "restarts."},
    {HelpTopic::messageList, "The message list",
     "View > Message List > Show Message List (Ctrl+M) lists the messages above the text, "
     "one a row, with their marks. Click a heading to sort by it, again for the other way. "
     "Enter or a double click shows the message. The same submenu lists every conference, "
     "groups replies under their first message, and shows only the new, personal or "
     "bookmarked messages."},
    {HelpTopic::keeping, "Keeping, printing and copying",
     "File > Save Message As... (Ctrl+Shift+S) writes messages to a text file, File > "
     "Print... (Ctrl+P) prints them and File > Export PDF... makes a PDF of them. Each asks "
     "which messages: the one on show, its whole conference, or the bookmarked ones.\n\n"
     "Edit > Copy Selection (Ctrl+C) copies the selected text, Edit > Copy Message "
     "(Ctrl+Shift+C) the whole message with its header lines."},
    {HelpTopic::spelling, "Spelling",
     "While you write, misspelled words are underlined. A right click on one offers "
     "suggestions, Add to Dictionary and Ignore. Edit > Check Spelling... (F7) steps "
     "through the text word by word. Quoted lines and the tag line are not checked. "
     "Configuration > Spelling Language... chooses the dictionary."},
    {HelpTopic::configuration, "Configurations, addresses and tag lines",
     "Configuration > Open Configuration... loads another configuration, makes a new one "
     "(eight characters) or deletes one. Edit Directorys.. sets the three directories, "
     "Edit Address List... removes correspondents and Edit Tag Lines... adds and removes "
     "tag lines. Every change is saved at once.\n\n"
     "View > Zoom In, Zoom Out and Normal Size (Ctrl++, Ctrl+-, Ctrl+0) size the text; "
     "Configuration > Font... chooses its font."},
    {HelpTopic::boards, "Boards: all your new mail in one place",
     "File > Boards... (Ctrl+Shift+O) lists every board your configurations lead to, one a "
     "row: its name and format, the newest packet waiting and its date, its new and "
     "personal messages and the replies not yet uploaded. Boards with a packet you have not "
     "read yet come first, then those with the most new mail. A packet copied into a "
     "Zip/Pow In/Out Directory while Olvanta runs shows at once, and the strip says so.\n\n"
     "Open (Enter) closes the message file on show, asking first about a reply you are "
     "writing, and opens the board's newest packet. Delete removes the board's newest packet "
     "once you have read it; you are asked first. Below the list you see where the chosen "
     "board's replies wait for upload.\n\n"
     "Keep each board's replies apart: give every board a configuration of its own, with "
     "its own Zip/Pow In/Out Directory. A new configuration proposes one."},
    {HelpTopic::keys, "Keys", ""},
};

// One row of the lookup from dialog to guide part. Many rows may share a topic, as the three file
// choosers and the directories dialog all lead to packets, but a template id should stand in one
// row only, because the search stops at the first match. Topics such as marks or keeping have no
// row, so no dialog leads to them.
struct DialogTopic {
    USHORT templateId;
    HelpTopic topic;
};

// Dialogs that have a part of their own.
constexpr DialogTopic dialogTopics[] = {
    {ids::dlg::unzip, HelpTopic::packets},
    {ids::dlg::messageFile, HelpTopic::packets},
    {ids::dlg::qwkPacket, HelpTopic::packets},
    {ids::dlg::configLoader, HelpTopic::configuration},
    {ids::dlg::directories, HelpTopic::packets},
    {ids::dlg::tagEditor, HelpTopic::configuration},
    {ids::dlg::addressEditor, HelpTopic::configuration},
    {ids::dlg::chooser, HelpTopic::reading},
    {ids::dlg::tagChooser, HelpTopic::writing},
    {ids::dlg::origination, HelpTopic::writing},
    {ids::dlg::originationByName, HelpTopic::writing},
    {ids::dlg::saveIds, HelpTopic::writing},
    {ids::dlg::replyReview, HelpTopic::replyFile},
    {ids::dlg::find, HelpTopic::finding},
    {ids::dlg::checkSpelling, HelpTopic::spelling},
    {ids::dlg::spellingLanguage, HelpTopic::spelling},
    {ids::dlg::editorCommand, HelpTopic::writing},
    {ids::dlg::boards, HelpTopic::boards},
};

} // namespace

// The span refers to the constant table itself, whose storage and string literals last as long as
// the program, so a caller may keep it. Its length comes from the array type, and a part added to
// the table is included without a count to update.
std::span<const GuidePart> guideParts() {
    return parts;
}

// Walks the rows from the top and compares ids: for ids::dlg::tagChooser it passes the rows before
// it and returns HelpTopic::writing. The About box and the Help window have no row and get the
// fallback. There is no result for "not found", so a new dialog left out of the table still opens
// the guide, only at its first part.
HelpTopic helpTopicOfDialog(USHORT templateId) {
    for (const DialogTopic& entry : dialogTopics) {
        if (entry.templateId == templateId) {
            return entry.topic;
        }
    }
    // Taken from the table and not named outright, so the fallback stays the guide's first part if
    // the parts are reordered; at present that is HelpTopic::packets. The table must therefore
    // never be empty.
    return parts[0].topic;
}

} // namespace olv::res
