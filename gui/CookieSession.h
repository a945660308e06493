#pragma once

#include <string>
#include <string_view>

#include "inventory/CookieTable.h"
#include "removal/KeepList.h"

namespace cw {

// What the phase flow and the keep and restore handling share: the cookie table (which keeps the
// browsers' stores found), Internet Explorer's cookie folder, the keep list, and whether the table
// is taken. The window owns it; a worker is handed the parts it works on by reference, and the GUI
// thread leaves them alone while it runs.
struct CookieSession {
    CookieTable table;
    std::string ieCookieDir;
    KeepList keepList;  // the sites whose cookies the user keeps

    // A phase button's guard box is open: its box has no owner, so the window stays clickable
    // meanwhile, and a second click must not run the phase a second time.
    bool handlerOpen = false;
    // From a worker's start to its end on the GUI thread: a phase or a restore.
    bool workerRunning = false;

    // The stores and the table are taken: nothing else may start.
    bool busy() const { return handlerOpen || workerRunning; }

    // Marks the records of the kept sites.
    void markKept() { markKeptSites(table, keepList); }
};

}  // namespace cw
