#pragma once

#include "inventory/BrowserTable.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessList.h"

namespace cw {

// Looks for running browsers and asks the user to close them until none runs (false) or the
// user cancels (true). Browsers are recognised by the executables of this platform's browsers.
bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes);

// The same with the browsers given, so that another platform's table can be checked.
bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, const BrowserTable& browsers);

}  // namespace cw
