#pragma once

#include "gui/MessageBoxes.h"
#include "inventory/BrowserTable.h"
#include "platform/ProcessList.h"

namespace cw {

// The window's running-browser guard: while a browser runs, a box names the running ones and asks
// the user to close them; OK looks again, Cancel gives up. True when the user cancelled, false once
// no browser runs.
bool cancelledWhileBrowsersRun(ProcessList& processes, MessageBoxes& boxes,
                               const BrowserTable& browsers = platformBrowsers());

}  // namespace cw
