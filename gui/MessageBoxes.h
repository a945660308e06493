#pragma once

#include <string>

namespace cw {

enum class MessageButtons { Ok, OkCancel, OkUndo };
enum class MessageIcon { None, Information, Error };
enum class MessageResult { Ok, Cancel, Undo };

// The program's message boxes: no owner window, fixed texts, shown on the GUI thread; a worker's
// news reaches them through its end on that thread. Closing a box without a choice counts as Cancel
// (OK for a box with OK alone or with Undo).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                               MessageIcon icon = MessageIcon::None) = 0;
};

}  // namespace cw
