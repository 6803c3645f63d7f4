// Templates of the packet chooser (6) and the message file chooser (7):
// one layout, a simple combo box of file names over a note and a row of
// buttons, with the texts of each.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::fileChooser;

// Builds three dialog templates as compile-time constants: each item table is wrapped in a
// DLGTEMPLATE that supplies its id, title and size. The tables agree in control ids, styles and
// positions and differ only in their texts, so a change to the layout has to be made in all three.
constexpr ULONG fileList = WS_VISIBLE | CBS_SIMPLE | WS_TABSTOP | WS_GROUP;
// The default button, which Enter presses. WS_GROUP opens a new group here, and the Delete and
// Cancel buttons after it carry no WS_GROUP, so they belong to it.
constexpr ULONG actButton = pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP;

// Positions count from the bottom left: buttons fill 8 to 22, the note 28 to 46, the list 52 to
// 128 and the label 130 to 138, within a height of 148.
constexpr DLGTITEM unzipItems[] = {
    {WC_STATIC, staticText, 10, 130, 170, 8, label, "Available Files :"},
    {WC_COMBOBOX, fileList, 10, 52, 170, 76, files, ""},
    {WC_STATIC, wrappedText, 10, 28, 170, 18, note,
     "*Note : UnZipping Requires PKUNZIP.EXE to be accessable"},
    {WC_BUTTON, actButton, 10, 8, 50, 14, ids::ok, "~UnZip"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 70, 8, 50, 14, remove, "~Delete"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 130, 8, 50, 14, ids::cancel, "Cancel"},
};

constexpr DLGTITEM messageFileItems[] = {
    {WC_STATIC, staticText, 10, 130, 170, 8, label, "Available Files :"},
    {WC_COMBOBOX, fileList, 10, 52, 170, 76, files, ""},
    {WC_STATIC, wrappedText, 10, 28, 170, 18, note,
     "*Note : Deleteing A Message Removes All Indices"},
    {WC_BUTTON, actButton, 10, 8, 50, 14, ids::ok, "~Read"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 70, 8, 50, 14, remove, "~Delete"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 130, 8, 50, 14, ids::cancel, "Cancel"},
};

constexpr DLGTITEM qwkPacketItems[] = {
    {WC_STATIC, staticText, 10, 130, 170, 8, label, "QWK Packets :"},
    {WC_COMBOBOX, fileList, 10, 52, 170, 76, files, ""},
    {WC_STATIC, wrappedText, 10, 28, 170, 18, note,
     "Replies go to the board's .REP beside the packet"},
    {WC_BUTTON, actButton, 10, 8, 50, 14, ids::ok, "~Open"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 70, 8, 50, 14, remove, "~Delete"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 130, 8, 50, 14, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE unzipDialog{
    ids::dlg::unzip, "Olvanta Unzip Dialog", dialogFrame, 40, 40, 190, 148, unzipItems};
// Evaluated by the compiler, so a template that fails the check stops the build.
static_assert(isWellFormed(unzipDialog));

constexpr DLGTEMPLATE messageFileDialog{
    ids::dlg::messageFile, "Olvanta Message Dialog", dialogFrame, 40, 40, 190, 148,
    messageFileItems};
static_assert(isWellFormed(messageFileDialog));

constexpr DLGTEMPLATE qwkPacketDialog{
    ids::dlg::qwkPacket, "Olvanta QWK Packet Dialog", dialogFrame, 40, 40, 190, 148,
    qwkPacketItems};
static_assert(isWellFormed(qwkPacketDialog));

} // namespace olv::res
