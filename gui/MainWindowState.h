#pragma once

#include <string>

#include "inventory/CookieTable.h"
#include "removal/KeepList.h"

namespace cw {

// What the main window knows between its handlers: Internet Explorer's cookie folder, the cookie
// table (which keeps the browsers' stores found), the keep list and the last removal's backup.
// The window owns it; a worker is handed the parts it works on by reference.
struct MainWindowState {
    Browser currentBrowser = Browser::InternetExplorer;  // the browser the grid shows

    std::string ieCookieDir;

    CookieTable cookieTable;

    KeepList keepList;       // the sites whose cookies the user keeps
    std::string lastBackup;  // the backup of the last removal, empty when it removed nothing
};

}  // namespace cw
