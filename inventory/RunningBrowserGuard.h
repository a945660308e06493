#pragma once

#include <string>
#include <vector>

#include "inventory/BrowserTable.h"
#include "platform/ProcessList.h"

namespace cw {

// The browsers running now, each named once, in the order of the table; none when no browser
// runs. Browsers are recognised by the executables of this platform's browsers. Each front end asks
// its user to close them in its own way.
std::vector<std::string> runningBrowsers(ProcessList& processes);

// The same with the browsers given, so that another platform's table can be checked.
std::vector<std::string> runningBrowsers(ProcessList& processes, const BrowserTable& browsers);

// The sentence that names the running browsers and asks the user to close them.
std::string runningBrowsersText(const std::vector<std::string>& running);

}  // namespace cw
