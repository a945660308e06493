#pragma once

#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"

namespace cw {

// Message boxes with no owner window. They do not disable the main window: each box runs its
// own event loop until the user answers, so the window stays usable meanwhile. Over a modal
// dialog a box is modal itself, so that it takes input. A worker's call is handed to the GUI
// thread and waits there.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(MainThread& mainThread) : mainThread_(mainThread) {}

    MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon) override;

private:
    MainThread& mainThread_;
};

}  // namespace cw
