// The main window's menu bar and its accelerator table (both resource 1).
#include "resources/ids.h"
#include "resources/resources.h"

namespace olv::res {
namespace {

// Shared by the pull-downs below. It has id 0 because it is no command, and the key list skips it
// by its style before looking at its text or id.
constexpr MENUITEM separator{0, MIS_SEPARATOR, "", {}};

// The part of a text after the tab only shows the key; the key itself works through its entry in
// the accelerators table, so a change of key has to be made in both places. A text that ends in
// the tab has no key. For "B~oards...\tCtrl+Shift+O" the key list takes "Boards..." from here and
// writes "Ctrl+Shift+O" from the table entry.
constexpr MENUITEM fileMenu[] = {
    {ids::menu::unzip, MIS_TEXT, "~Unzip MBBS Message File ...\t", {}},
    separator,
    {ids::menu::openMessageFile, MIS_TEXT, "O~pen Message File...\t", {}},
    {ids::menu::openQwkPacket, MIS_TEXT, "Open ~QWK Packet...\tCtrl+Shift+Q", {}},
    {ids::menu::closeMessageFile, MIS_TEXT, "~Close Message File\t", {}},
    {ids::menu::boards, MIS_TEXT, "B~oards...\tCtrl+Shift+O", {}},
    separator,
    {ids::menu::saveMessageAs, MIS_TEXT, "Save Message ~As...\tCtrl+Shift+S", {}},
    {ids::menu::print, MIS_TEXT, "P~rint...\tCtrl+P", {}},
    {ids::menu::exportPdf, MIS_TEXT, "~Export PDF...\t", {}},
    separator,
    {ids::menu::exit, MIS_TEXT, "E~xit Olvanta\tF3", {}},
    {ids::menu::about, MIS_TEXT, "A~bout Olvanta...\t", {}},
    {ids::menu::reviewReplies, MIS_TEXT, "Re~view Replies...\t", {}},
};

// None of these commands has an accelerator, so the Configuration pull-down adds no line to the
// key list. Giving one a key takes a table entry as well as the text after its tab.
constexpr MENUITEM configurationMenu[] = {
    {ids::menu::openConfiguration, MIS_TEXT, "~Open Configuration...\t", {}},
    separator,
    {ids::menu::editDirectories, MIS_TEXT, "Edit ~Directorys..\t", {}},
    {ids::menu::editAddressList, MIS_TEXT, "Edit ~Address List...\t", {}},
    {ids::menu::editTagLines, MIS_TEXT, "Edit ~Tag Lines...\t", {}},
    separator,
    {ids::menu::font, MIS_TEXT, "~Font...\t", {}},
    {ids::menu::spellingLanguage, MIS_TEXT, "~Spelling Language...\t", {}},
    {ids::menu::editorCommand, MIS_TEXT, "~Editor...\t", {}},
    separator,
    {ids::menu::ownBoardDirectories, MIS_TEXT, "~Board's Own Directories\t", {}},
};

// Our own pull-downs follow the two above. New commands go into the
// pull-down of their kind; the tests check that each still opens as one
// column on a small screen and that its letters stay unique.
constexpr MENUITEM editMenu[] = {
    {ids::menu::copySelection, MIS_TEXT, "~Copy Selection\tCtrl+C", {}},
    {ids::menu::copyMessage, MIS_TEXT, "Cop~y Message\tCtrl+Shift+C", {}},
    separator,
    {ids::menu::find, MIS_TEXT, "~Find...\tCtrl+F", {}},
    {ids::menu::findNext, MIS_TEXT, "Find ~Next\tCtrl+G", {}},
    separator,
    {ids::menu::checkSpelling, MIS_TEXT, "Check ~Spelling...\tF7", {}},
    {ids::menu::externalEditor, MIS_TEXT, "~Edit in External Editor\tCtrl+Shift+X", {}},
};

// The list's scope, threads and filters beside showing it.
constexpr MENUITEM messageListMenu[] = {
    {ids::menu::messageList, MIS_TEXT, "~Show Message List\tCtrl+M", {}},
    {ids::menu::listEveryConference, MIS_TEXT, "List ~Every Conference\tCtrl+Shift+L", {}},
    {ids::menu::listThreads, MIS_TEXT, "List by ~Threads\tCtrl+Shift+T", {}},
    separator,
    {ids::menu::listAll, MIS_TEXT, "List ~All Messages\tCtrl+Shift+A", {}},
    {ids::menu::listNew, MIS_TEXT, "List ~New Messages\tCtrl+Shift+N", {}},
    {ids::menu::listPersonal, MIS_TEXT, "List ~Personal Messages\tCtrl+Alt+P", {}},
    {ids::menu::listBookmarked, MIS_TEXT, "List ~Bookmarked Messages\tCtrl+Alt+B", {}},
};

// The submenu's array has to be defined above this one, since its item refers to it. That item has
// an id of its own, messageListMenu (51), apart from the command messageList (370) that shows the
// list. As the submenu stands first, the key list gives "View > Message List" before the zoom keys
// under "View".
constexpr MENUITEM viewMenu[] = {
    {ids::menu::messageListMenu, MIS_TEXT | MIS_SUBMENU, "~Message List", messageListMenu},
    separator,
    {ids::menu::zoomIn, MIS_TEXT, "Zoom ~In\tCtrl++", {}},
    {ids::menu::zoomOut, MIS_TEXT, "Zoom ~Out\tCtrl+-", {}},
    {ids::menu::zoomReset, MIS_TEXT, "~Normal Size\tCtrl+0", {}},
};

// The digits follow the order of the ids: Ctrl+1 is command 300 and Ctrl+5 is 304. An item put in
// between would shift the digits here and in the accelerators table.
constexpr MENUITEM jumpMenu[] = {
    {ids::menu::jumpBySubject, MIS_TEXT, "~Subject...\tCtrl+1", {}},
    {ids::menu::jumpByFrom, MIS_TEXT, "~From...\tCtrl+2", {}},
    {ids::menu::jumpByTo, MIS_TEXT, "~To...\tCtrl+3", {}},
    {ids::menu::jumpByReference, MIS_TEXT, "~Reference...\tCtrl+4", {}},
    {ids::menu::jumpByDate, MIS_TEXT, "~Date...\tCtrl+5", {}},
};

// Every command of the view's buttons: the reading names first, then the
// writing names; an item the mode does not allow sounds the alarm, as its
// button does.
constexpr MENUITEM messageMenu[] = {
    {ids::menu::previous, MIS_TEXT, "~Previous\tAlt+P", {}},
    {ids::menu::next, MIS_TEXT, "Ne~xt\tAlt+N", {}},
    separator,
    {ids::menu::reply, MIS_TEXT, "~Reply\tCtrl+R", {}},
    {ids::menu::replyPrivately, MIS_TEXT, "Reply Pri~vately\tCtrl+Shift+R", {}},
    {ids::menu::newMessage, MIS_TEXT, "Ne~w Message...\tCtrl+O", {}},
    {ids::menu::saveIdentifiers, MIS_TEXT, "Save ~Identifiers...\tCtrl+I", {}},
    {ids::menu::conference, MIS_TEXT, "~Conference...\tCtrl+L", {}},
    {ids::menu::jumpMenu, MIS_TEXT | MIS_SUBMENU, "~Jump by", jumpMenu},
    separator,
    {ids::menu::showAnswered, MIS_TEXT, "Show ~Answered Message\tCtrl+W", {}},
    {ids::menu::tagLine, MIS_TEXT, "Ta~g Line...\tCtrl+T", {}},
    {ids::menu::quoteMessage, MIS_TEXT, "~Quote Message\tCtrl+K", {}},
    {ids::menu::save, MIS_TEXT, "~Save\tCtrl+S", {}},
    {ids::menu::quit, MIS_TEXT, "Q~uit\tCtrl+Q", {}},
};

// Shift turns a key into a related command here: Ctrl+U goes to the next unread message and
// Ctrl+Shift+U to the previous one, Ctrl+B sets the bookmark and Ctrl+Shift+B finds the next. Next
// Personal has no such partner, as plain Ctrl+P prints. The last two items are choices without a
// key and so stay out of the key list.
constexpr MENUITEM marksMenu[] = {
    {ids::menu::nextUnread, MIS_TEXT, "Next ~Unread\tCtrl+U", {}},
    {ids::menu::previousUnread, MIS_TEXT, "~Previous Unread\tCtrl+Shift+U", {}},
    separator,
    {ids::menu::toggleRead, MIS_TEXT, "~Mark Read/Unread\tCtrl+E", {}},
    {ids::menu::markConferenceRead, MIS_TEXT, "Mark Conference ~Read\tCtrl+Shift+E", {}},
    separator,
    {ids::menu::toggleBookmark, MIS_TEXT, "~Bookmark\tCtrl+B", {}},
    {ids::menu::nextBookmark, MIS_TEXT, "Next Boo~kmark\tCtrl+Shift+B", {}},
    {ids::menu::nextPersonal, MIS_TEXT, "Next P~ersonal\tCtrl+Shift+P", {}},
    separator,
    {ids::menu::openAtFirstNew, MIS_TEXT, "Open at ~First New Message\t", {}},
    {ids::menu::chooserNewCounts, MIS_TEXT, "New ~Counts in the Conference Chooser\t", {}},
};

// F1 comes up twice in the key list: under "Help" from this item and its accelerator, and under
// "In a dialog" from the fixed keys in key_list.cpp.
constexpr MENUITEM helpMenu[] = {
    {ids::menu::helpGuide, MIS_TEXT, "~Guide\tF1", {}},
    {ids::menu::helpKeys, MIS_TEXT, "~Keys\t", {}},
};

// The order here is also the order of the places in the key list. Each name without its "~"
// becomes a place, so renaming a pull-down renames its heading in the help's Keys part too. The
// marked letters F, G, E, V, M, K and H differ from one another, and a new pull-down needs a
// letter not yet taken.
constexpr MENUITEM menuBar[] = {
    {ids::menu::file, MIS_TEXT | MIS_SUBMENU, "~File", fileMenu},
    {ids::menu::configuration, MIS_TEXT | MIS_SUBMENU, "Confi~guration", configurationMenu},
    {ids::menu::edit, MIS_TEXT | MIS_SUBMENU, "~Edit", editMenu},
    {ids::menu::view, MIS_TEXT | MIS_SUBMENU, "~View", viewMenu},
    {ids::menu::message, MIS_TEXT | MIS_SUBMENU, "~Message", messageMenu},
    {ids::menu::marks, MIS_TEXT | MIS_SUBMENU, "Mar~ks", marksMenu},
    {ids::menu::help, MIS_TEXT | MIS_SUBMENU, "~Help", helpMenu},
};

// AF_CHAR makes the entry match a character, where the function keys below use AF_VIRTUALKEY
// instead. keyText tells the two apart by AF_VIRTUALKEY alone, so {ctrl, 'F'} is written "Ctrl+F".
constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
// Alt with a letter also opens the pull-down marked with that letter. Alt+P and Alt+N are free for
// commands because no name in the menu bar marks P or N.
constexpr USHORT alt = AF_CHAR | AF_ALT;
// The same value as ctrl | AF_SHIFT, which some entries below spell out. One letter can serve
// several commands through its modifiers: P alone stands for Print with Ctrl, Next Personal with
// Ctrl+Shift, List Personal Messages with Ctrl+Alt and Previous with Alt.
constexpr USHORT ctrlShift = AF_CHAR | AF_CONTROL | AF_SHIFT;

// Each key once; the menu texts above name them.
constexpr ACCEL accelerators[] = {
    {AF_VIRTUALKEY, VK_F3, ids::menu::exit},
    {ctrl, 'F', ids::menu::find},
    {ctrl, 'G', ids::menu::findNext},
    {alt, 'P', ids::menu::previous},
    {alt, 'N', ids::menu::next},
    {ctrl, 'R', ids::menu::reply},
    {ctrlShift, 'R', ids::menu::replyPrivately},
    {ctrl, 'O', ids::menu::newMessage},
    {ctrl, 'I', ids::menu::saveIdentifiers},
    {ctrl, 'L', ids::menu::conference},
    {ctrl, '1', ids::menu::jumpBySubject},
    {ctrl, '2', ids::menu::jumpByFrom},
    {ctrl, '3', ids::menu::jumpByTo},
    {ctrl, '4', ids::menu::jumpByReference},
    {ctrl, '5', ids::menu::jumpByDate},
    {ctrl, 'W', ids::menu::showAnswered},
    {ctrl, 'T', ids::menu::tagLine},
    {ctrl, 'K', ids::menu::quoteMessage},
    {ctrl, 'S', ids::menu::save},
    {ctrl, 'Q', ids::menu::quit},
    {ctrlShift, 'S', ids::menu::saveMessageAs},
    {ctrl, 'P', ids::menu::print},
    {ctrl, 'C', ids::menu::copySelection},
    {ctrlShift, 'C', ids::menu::copyMessage},
    {ctrl, 'U', ids::menu::nextUnread},
    {ctrl | AF_SHIFT, 'U', ids::menu::previousUnread},
    {ctrl, 'E', ids::menu::toggleRead},
    {ctrl | AF_SHIFT, 'E', ids::menu::markConferenceRead},
    {ctrl, 'B', ids::menu::toggleBookmark},
    {ctrl | AF_SHIFT, 'B', ids::menu::nextBookmark},
    {ctrl | AF_SHIFT, 'P', ids::menu::nextPersonal},
    {ctrl, 'M', ids::menu::messageList},
    {ctrl | AF_SHIFT, 'L', ids::menu::listEveryConference},
    {ctrl | AF_SHIFT, 'T', ids::menu::listThreads},
    {ctrl | AF_SHIFT, 'A', ids::menu::listAll},
    {ctrl | AF_SHIFT, 'N', ids::menu::listNew},
    {ctrl | AF_ALT, 'P', ids::menu::listPersonal},
    {ctrl | AF_ALT, 'B', ids::menu::listBookmarked},
    {AF_VIRTUALKEY, VK_F7, ids::menu::checkSpelling},
    {ctrlShift, 'X', ids::menu::externalEditor},
    {ctrlShift, 'O', ids::menu::boards},
    {ctrlShift, 'Q', ids::menu::openQwkPacket},
    {ctrl, '+', ids::menu::zoomIn},
    {ctrl, '-', ids::menu::zoomOut},
    {ctrl, '0', ids::menu::zoomReset},
    {AF_VIRTUALKEY, VK_F1, ids::menu::helpGuide},
};

} // namespace

// A constexpr at namespace scope is private to its source file unless it was declared extern
// before, so the included headers must keep declaring this name and mainAccelerators for
// programKeyLines to link against them.
constexpr MENUTEMPLATE mainMenu{ids::programResource, menuBar};
// Paired with mainMenu by command id: programKeyLines looks up each menu command here. An entry
// whose command stands in no menu would therefore be absent from the key list.
constexpr ACCELTABLE mainAccelerators{ids::programResource, accelerators};

} // namespace olv::res
