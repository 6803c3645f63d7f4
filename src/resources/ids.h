// Every resource, command and control id of the program, once. Menu
// commands, dialog templates and each dialog's controls are grouped in their
// own namespaces; the dialog procedures, the main window and the templates
// all use these names.
#pragma once

#include "platform/pm_types.h"

namespace olv::ids {

// The main window's menu, accelerator table and icon share this id.
inline constexpr USHORT programResource = 1;

// Push buttons that end a dialog; equal to the platform's DID_OK and DID_CANCEL.
inline constexpr USHORT ok = 1;
inline constexpr USHORT cancel = 2;

namespace menu {
inline constexpr USHORT file = 10; // pull-down
inline constexpr USHORT unzip = 105;
inline constexpr USHORT openMessageFile = 110;
inline constexpr USHORT closeMessageFile = 120;
inline constexpr USHORT exit = 130; // also the F3 accelerator
inline constexpr USHORT about = 140;
inline constexpr USHORT reviewReplies = 150;
// Keeping messages outside the packet, and copying them.
inline constexpr USHORT saveMessageAs = 160;
inline constexpr USHORT print = 161;
inline constexpr USHORT exportPdf = 162;
inline constexpr USHORT copySelection = 350;
inline constexpr USHORT copyMessage = 351;
inline constexpr USHORT configuration = 20; // pull-down
inline constexpr USHORT openConfiguration = 200;
inline constexpr USHORT editDirectories = 222;
inline constexpr USHORT editAddressList = 223;
inline constexpr USHORT editTagLines = 224;
// The Message pull-down: every command of the view's buttons under
// its reading name (300 plus the button's id) and its writing name (310 plus
// it), each with an accelerator.
inline constexpr USHORT message = 30; // pull-down
inline constexpr USHORT jumpBySubject = 300;
inline constexpr USHORT jumpByFrom = 301;
inline constexpr USHORT jumpByTo = 302;
inline constexpr USHORT jumpByReference = 303;
inline constexpr USHORT jumpByDate = 304;
inline constexpr USHORT previous = 307;
inline constexpr USHORT next = 308;
inline constexpr USHORT reply = 309;
inline constexpr USHORT newMessage = 310;
inline constexpr USHORT saveIdentifiers = 311;
inline constexpr USHORT conference = 312;
inline constexpr USHORT showAnswered = 317;
inline constexpr USHORT tagLine = 318;
inline constexpr USHORT save = 319;
inline constexpr USHORT quit = 320;
inline constexpr USHORT quoteMessage = 330;
inline constexpr USHORT find = 340;
inline constexpr USHORT findNext = 341;
// The marks: the next and previous new message, the read and bookmark
// toggles, the whole conference read, the next bookmarked and personal
// message.
inline constexpr USHORT nextUnread = 360;
inline constexpr USHORT previousUnread = 361;
inline constexpr USHORT toggleRead = 362;
inline constexpr USHORT markConferenceRead = 363;
inline constexpr USHORT toggleBookmark = 364;
inline constexpr USHORT nextBookmark = 365;
inline constexpr USHORT nextPersonal = 366;
// The message list: shown or hidden, its scope, its threads, its filters.
inline constexpr USHORT messageList = 370;
inline constexpr USHORT listEveryConference = 371;
inline constexpr USHORT listThreads = 372;
inline constexpr USHORT listAll = 373;
inline constexpr USHORT listNew = 374;
inline constexpr USHORT listPersonal = 375;
inline constexpr USHORT listBookmarked = 376;
// Writing aids: spelling (the Message pull-down and the editor's context
// menu), the font and its zoom.
inline constexpr USHORT checkSpelling = 342;
inline constexpr USHORT zoomIn = 343;
inline constexpr USHORT zoomOut = 344;
inline constexpr USHORT zoomReset = 345;
inline constexpr USHORT firstSuggestion = 380; // up to eight, 380-387
inline constexpr USHORT addToDictionary = 388;
inline constexpr USHORT ignoreWord = 389;
// Choices the user turns on, each off by default: the view moves on to the
// first new message after an open; the conference chooser shows each
// conference's new and total counts.
inline constexpr USHORT openAtFirstNew = 390;
inline constexpr USHORT chooserNewCounts = 391;
inline constexpr USHORT font = 225;
inline constexpr USHORT spellingLanguage = 226;
// Our own pull-downs and submenus beside the File and Configuration ones.
inline constexpr USHORT edit = 40;
inline constexpr USHORT view = 50;
inline constexpr USHORT messageListMenu = 51; // submenu of View
inline constexpr USHORT jumpMenu = 31;        // submenu of Message
inline constexpr USHORT marks = 60;
inline constexpr USHORT help = 70;
// Help: the guide at the part for where the user is (also F1), and the keys.
inline constexpr USHORT helpGuide = 400;
inline constexpr USHORT helpKeys = 401;
// Writing beyond the view's buttons: a private reply, the text in an
// editor of the user's choice, and the command that runs it.
inline constexpr USHORT replyPrivately = 346;
inline constexpr USHORT externalEditor = 347;
inline constexpr USHORT editorCommand = 227;
// Every board in one place.
inline constexpr USHORT boards = 170;
// A new configuration proposes directories of its own (a choice, off at first).
inline constexpr USHORT ownBoardDirectories = 228;
// A QWK packet, read and answered beside the board's own message files.
inline constexpr USHORT openQwkPacket = 115;
} // namespace menu

namespace dlg {
inline constexpr USHORT about = 5;
inline constexpr USHORT unzip = 6;
inline constexpr USHORT messageFile = 7;
inline constexpr USHORT configLoader = 10;
inline constexpr USHORT directories = 20;
inline constexpr USHORT tagEditor = 40;
inline constexpr USHORT addressEditor = 45;
inline constexpr USHORT chooser = 50; // jump and conference choosers
inline constexpr USHORT tagChooser = 60;
inline constexpr USHORT origination = 80;
inline constexpr USHORT originationByName = 81; // the addressee typed as a name (QWK)
inline constexpr USHORT saveIds = 90;
inline constexpr USHORT replyReview = 100;
inline constexpr USHORT find = 110;
inline constexpr USHORT checkSpelling = 120;
inline constexpr USHORT spellingLanguage = 130;
inline constexpr USHORT help = 140;
inline constexpr USHORT editorCommand = 150;
inline constexpr USHORT boards = 160;
inline constexpr USHORT qwkPacket = 8; // the QWK packet chooser
} // namespace dlg

// About box (5); its OK button is ids::ok.
namespace about {
inline constexpr USHORT title = 257;
// Nothing addresses the icons; they get ids of their own so that
// WinWindowFromID(ids::ok) finds the button.
inline constexpr USHORT leftIcon = 258;
inline constexpr USHORT middleIcon = 259;
inline constexpr USHORT rightIcon = 260;
} // namespace about

// Packet and message file choosers (6, 7): ids::ok acts on the chosen file.
namespace fileChooser {
inline constexpr USHORT label = 259;
inline constexpr USHORT files = 260;
inline constexpr USHORT remove = 261;
inline constexpr USHORT note = 262;
} // namespace fileChooser

// Configuration loader (10).
namespace loader {
inline constexpr USHORT label = 257;
inline constexpr USHORT files = 258;
inline constexpr USHORT load = 259;
inline constexpr USHORT loadNew = 260;
inline constexpr USHORT remove = 261;
inline constexpr USHORT note = 262;
} // namespace loader

// Directories dialog (20).
namespace directories {
inline constexpr USHORT fileLabel = 257;
inline constexpr USHORT fileName = 258;
inline constexpr USHORT mainLabel = 259;
inline constexpr USHORT mainDir = 260;
inline constexpr USHORT workLabel = 261;
inline constexpr USHORT workDir = 262;
inline constexpr USHORT zipLabel = 263;
inline constexpr USHORT zipDir = 264;
} // namespace directories

// Tag editor (40) and address editor (45); the address editor has no Add.
namespace listEditor {
inline constexpr USHORT fileLabel = 257;
inline constexpr USHORT fileName = 258;
inline constexpr USHORT entries = 259;
inline constexpr USHORT add = 261;
inline constexpr USHORT remove = 262;
} // namespace listEditor

// Jump, conference (50) and tag (60) choosers.
namespace chooser {
inline constexpr USHORT prompt = 257;
inline constexpr USHORT list = 258;
inline constexpr USHORT choose = 259;
} // namespace chooser

// Origination dialog (80), and its form with the addressee typed (81).
namespace origination {
inline constexpr USHORT subjectLabel = 257;
inline constexpr USHORT subject = 258;
inline constexpr USHORT toLabel = 259;
inline constexpr USHORT to = 260;
inline constexpr USHORT conferenceLabel = 261;
inline constexpr USHORT conference = 262;
inline constexpr USHORT receipt = 264;
inline constexpr USHORT privateMessage = 265;
inline constexpr USHORT options = 266;
} // namespace origination

// Save-identifiers dialog (90).
namespace saveIds {
inline constexpr USHORT explanation = 257;
inline constexpr USHORT from = 258;
inline constexpr USHORT fromText = 259;
inline constexpr USHORT to = 260;
inline constexpr USHORT toText = 261;
inline constexpr USHORT saveAll = 262;
} // namespace saveIds

// Reply review dialog (100); ids::cancel closes it.
namespace replyReview {
inline constexpr USHORT label = 257;
inline constexpr USHORT blocks = 258;
inline constexpr USHORT text = 259;
inline constexpr USHORT view = 260;
inline constexpr USHORT edit = 261;
inline constexpr USHORT remove = 262;
} // namespace replyReview
// Find dialog (110): ids::ok searches.
namespace find {
inline constexpr USHORT textLabel = 257;
inline constexpr USHORT text = 258;
inline constexpr USHORT fields = 259; // group box
inline constexpr USHORT subject = 260;
inline constexpr USHORT from = 261;
inline constexpr USHORT to = 262;
inline constexpr USHORT reference = 263;
inline constexpr USHORT date = 264;
inline constexpr USHORT messageText = 265;
inline constexpr USHORT matchCase = 266;
inline constexpr USHORT allConferences = 267;
} // namespace find

// Check Spelling dialog (120): ids::cancel closes it.
namespace checkSpelling {
inline constexpr USHORT wordLabel = 257;
inline constexpr USHORT word = 258;
inline constexpr USHORT changeLabel = 259;
inline constexpr USHORT changeTo = 260;
inline constexpr USHORT suggestionsLabel = 261;
inline constexpr USHORT suggestions = 262;
inline constexpr USHORT replace = 263;
inline constexpr USHORT ignore = 264;
inline constexpr USHORT add = 265;
inline constexpr USHORT context = 266; // the words around the misspelled one
} // namespace checkSpelling

// The spelling language chooser (130) has the ids of the list choosers.

// Help window (140): the guide's text, buttons that show its start and its
// keys; ids::cancel closes it.
namespace help {
inline constexpr USHORT text = 257;
inline constexpr USHORT guide = 258;
inline constexpr USHORT keys = 259;
} // namespace help
// The external editor's command (150): ids::ok keeps it.
namespace editorCommand {
inline constexpr USHORT explanation = 257;
inline constexpr USHORT commandLabel = 258;
inline constexpr USHORT command = 259;
} // namespace editorCommand

// Boards window (160): ids::ok opens the chosen board's newest packet,
// ids::cancel closes it.
namespace boards {
inline constexpr USHORT list = 257;
inline constexpr USHORT replyLabel = 258;
inline constexpr USHORT replyPacket = 259;
inline constexpr USHORT remove = 260;
} // namespace boards

// The message view's children of the main window, created by code. The
// command buttons keep their ids in both modes; the names give the reading
// and the writing meaning.
namespace view {
inline constexpr USHORT subjectLabel = 0;
inline constexpr USHORT fromLabel = 1;
inline constexpr USHORT toLabel = 2;
inline constexpr USHORT referenceLabel = 3;
inline constexpr USHORT dateLabel = 4;
inline constexpr USHORT previousOrToggle = 7;
inline constexpr USHORT nextOrTag = 8;
inline constexpr USHORT replyOrSave = 9;
inline constexpr USHORT originateOrQuit = 10;
inline constexpr USHORT saveIds = 11;
inline constexpr USHORT conference = 12;
inline constexpr USHORT messageView = 500;
inline constexpr USHORT editorView = 600;
inline constexpr USHORT messageList = 700;
} // namespace view

} // namespace olv::ids
