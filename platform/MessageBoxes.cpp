#include "platform/MessageBoxes.h"

#include <exception>

#include "platform/MainThread.h"

namespace cw {

bool showFromWorker(MessageBoxes& boxes, const std::string& text, const std::string& title, MessageIcon icon) {
    try {
        boxes.show(text, title, MessageButtons::Ok, icon);
    } catch (const MainThreadGone&) {
        return false;
    } catch (const std::exception&) {
    }
    return true;
}

}  // namespace cw
