// Template of the configuration loader: a simple combo box of "*.cfg" names
// that also takes a typed name, the note on new names, and four buttons.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::loader;

constexpr DLGTITEM items[] = {
    {WC_STATIC, staticText, 10, 132, 224, 8, label, "Load File :"},
    {WC_COMBOBOX, WS_VISIBLE | CBS_SIMPLE | WS_TABSTOP | WS_GROUP, 10, 54, 224, 76, files, ""},
    {WC_STATIC, wrappedText, 10, 30, 224, 18, note,
     "*NOTE: If loading new then specify eight character configuration name."},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP, 10, 8, 50, 14, load, "~Load"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 68, 8, 50, 14, loadNew, "Load ~New*"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 126, 8, 50, 14, remove, "~Delete"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 184, 8, 50, 14, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE configLoaderDialog{
    ids::dlg::configLoader, "Olvanta Configuration Loader", dialogFrame, 40, 40, 244, 150, items};
static_assert(isWellFormed(configLoaderDialog));

} // namespace olv::res
