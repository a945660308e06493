#pragma once

#include <string>

namespace cw {

enum class MessageButtons { Ok, OkCancel, OkUndo };
enum class MessageIcon { None, Information, Error };
enum class MessageResult { Ok, Cancel, Undo };

// The program's message boxes: no owner window, fixed texts. Callable from any thread;
// a worker's call is shown on the GUI thread and the worker waits for the answer.
// Closing a box without a choice counts as Cancel (OK for a box with OK alone or with Undo).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                               MessageIcon icon = MessageIcon::None) = 0;
};

// Shows a box with OK alone from a worker thread and waits until it is closed. Returns false when
// the window has gone and the box was not shown. A box that cannot be shown for another reason is
// let go too, since an exception must not leave a worker's thread.
bool showFromWorker(MessageBoxes& boxes, const std::string& text, const std::string& title, MessageIcon icon);

// The same with OK and Undo; true only when the user chose Undo.
bool undoAskedFromWorker(MessageBoxes& boxes, const std::string& text, const std::string& title, MessageIcon icon);

}  // namespace cw
