/*
 * Runs a handler and shows the message of any std::exception leaving it in an Ok error box under
 * the given title.
 */
#include "gui/Guarded.h"

#include <exception>

namespace cw {

void guarded(MessageBoxes& boxes, const std::function<void()>& handler, const std::string& title) {
    try {
        handler();
    } catch (const std::exception& error) {
        boxes.show(error.what(), title, MessageButtons::Ok, MessageIcon::Error);
    }
}

}  // namespace cw
