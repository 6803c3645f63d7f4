// The main window's menu bar and its accelerator table (both resource 1).
#include "resources/ids.h"
#include "resources/resources.h"

namespace olv::res {
namespace {

constexpr MENUITEM separator{0, MIS_SEPARATOR, "", {}};

constexpr MENUITEM fileMenu[] = {
    {ids::menu::unzip, MIS_TEXT, "~Unzip MBBS Message File ...\t", {}},
    separator,
    {ids::menu::openMessageFile, MIS_TEXT, "O~pen Message File...\t", {}},
    {ids::menu::closeMessageFile, MIS_TEXT, "~Close Message File\t", {}},
    separator,
    {ids::menu::exit, MIS_TEXT, "E~xit Olvanta\tF3", {}},
    {ids::menu::about, MIS_TEXT, "A~bout Olvanta...\t", {}},
    {ids::menu::reviewReplies, MIS_TEXT, "Re~view Replies...\t", {}},
};

constexpr MENUITEM configurationMenu[] = {
    {ids::menu::openConfiguration, MIS_TEXT, "~Open Configuration...\t", {}},
    separator,
    {ids::menu::editDirectories, MIS_TEXT, "Edit ~Directorys..\t", {}},
    {ids::menu::editAddressList, MIS_TEXT, "Edit ~Address List...\t", {}},
    {ids::menu::editTagLines, MIS_TEXT, "Edit ~Tag Lines...\t", {}},
};

constexpr MENUITEM menuBar[] = {
    {ids::menu::file, MIS_TEXT | MIS_SUBMENU, "~File", fileMenu},
    {ids::menu::configuration, MIS_TEXT | MIS_SUBMENU, "Confi~guration", configurationMenu},
};

constexpr ACCEL accelerators[] = {
    {AF_VIRTUALKEY, VK_F3, ids::menu::exit},
};

} // namespace

constexpr MENUTEMPLATE mainMenu{ids::programResource, menuBar};
constexpr ACCELTABLE mainAccelerators{ids::programResource, accelerators};

} // namespace olv::res
