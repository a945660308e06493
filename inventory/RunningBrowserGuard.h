#pragma once

#include "platform/BrowserProcessNames.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessList.h"

namespace cw {

// Looks for running browsers and asks the user to close them until none runs (false) or the
// user cancels (true). Browsers are recognised by this platform's executable names.
bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion);

// The same with the executable names given, so that another platform's names can be checked.
bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion,
                          const BrowserProcessNames& names);

}  // namespace cw
