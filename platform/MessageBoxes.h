#pragma once

#include <string>

namespace cw {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Information, Error };
enum class MessageResult { Ok, Cancel };

// The program's message boxes: no owner window, fixed texts. Callable from any thread;
// a worker's call is shown on the GUI thread and the worker waits for the answer.
// Closing a box without a choice counts as Cancel (OK for a box with OK alone).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageResult Show(const std::string& text, const std::string& title, MessageButtons buttons,
                               MessageIcon icon = MessageIcon::None) = 0;
};

}  // namespace cw
