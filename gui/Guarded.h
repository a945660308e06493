#pragma once

#include <functional>
#include <string>

#include "platform/MessageBoxes.h"

namespace cw {

// Runs a handler of the GUI thread; an exception leaving it is shown in an error box with the
// title given, and the program goes on: an exception must not leave a Qt event handler.
void guarded(MessageBoxes& boxes, const std::function<void()>& handler, const std::string& title = "Crumbwarden");

}  // namespace cw
