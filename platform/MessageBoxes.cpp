#include "platform/MessageBoxes.h"

#include <exception>
#include <optional>

#include "platform/MainThread.h"

namespace cw {

namespace {

// The box's answer; nothing when the window has gone. A box that cannot be shown for another reason
// counts as answered OK.
std::optional<MessageResult> askFromWorker(MessageBoxes& boxes, const std::string& text, const std::string& title,
                                           MessageButtons buttons, MessageIcon icon) {
    try {
        return boxes.show(text, title, buttons, icon);
    } catch (const MainThreadGone&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return MessageResult::Ok;
    }
}

}  // namespace

bool showFromWorker(MessageBoxes& boxes, const std::string& text, const std::string& title, MessageIcon icon) {
    return askFromWorker(boxes, text, title, MessageButtons::Ok, icon).has_value();
}

bool undoAskedFromWorker(MessageBoxes& boxes, const std::string& text, const std::string& title, MessageIcon icon) {
    return askFromWorker(boxes, text, title, MessageButtons::OkUndo, icon) == MessageResult::Undo;
}

}  // namespace cw
