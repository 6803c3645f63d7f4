// Template of the directories dialog: the configuration's name and its
// three directories, each label left of a field wide enough for a long path.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::directories;

// Lays out the directories dialog as a compile-time table: four rows of label and value, then the
// two buttons. The shared column constants set both the items' positions and the dialog's width,
// so changing one moves everything that depends on it.
constexpr SHORT labelX = 10;
constexpr SHORT labelWidth = 112;
// The field column starts 6 units after the labels end: 10 + 112 + 6 = 128.
constexpr SHORT fieldX = labelX + labelWidth + 6;
constexpr SHORT fieldWidth = 200;
constexpr ULONG pathField = entryField | ES_AUTOSCROLL | WS_TABSTOP;

// PM's y runs upwards, so the rows descend from 90 to 8. The configuration file's name is static
// text and cannot be edited; the three directories are entry fields.
constexpr DLGTITEM items[] = {
    {WC_STATIC, staticText, labelX, 90, labelWidth, 8, fileLabel, "Configuration File :"},
    {WC_STATIC, staticText, fieldX, 90, fieldWidth, 8, fileName, ""},
    {WC_STATIC, staticText, labelX, 70, labelWidth, 8, mainLabel, "Main Service Directory :"},
    {WC_ENTRYFIELD, pathField | WS_GROUP, fieldX, 70, fieldWidth, 8, mainDir, ""},
    {WC_STATIC, staticText, labelX, 52, labelWidth, 8, workLabel, "Message Work Directory  :"},
    {WC_ENTRYFIELD, pathField, fieldX, 52, fieldWidth, 8, workDir, ""},
    {WC_STATIC, staticText, labelX, 34, labelWidth, 8, zipLabel, "Zip/Pow In/Out Directory :"},
    {WC_ENTRYFIELD, pathField, fieldX, 34, fieldWidth, 8, zipDir, ""},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP, 10, 8, 50, 14, ids::ok, "~Ok"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 68, 8, 50, 14, ids::cancel, "Cancel"},
};

} // namespace

// The width leaves a margin of 10 right of the fields, 128 + 200 + 10 = 338, matching labelX on
// the left.
constexpr DLGTEMPLATE directoriesDialog{ids::dlg::directories,
                                        "Olvanta Directories Dialog",
                                        dialogFrame,
                                        30,
                                        40,
                                        fieldX + fieldWidth + 10,
                                        108,
                                        items};
static_assert(isWellFormed(directoriesDialog));

} // namespace olv::res
