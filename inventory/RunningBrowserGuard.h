#pragma once

#include "platform/MessageBoxes.h"
#include "platform/ProcessList.h"

namespace cw {

// Looks for running browsers and asks the user to close them until none runs (false) or the
// user cancels (true).
bool CheckRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion);

}  // namespace cw
