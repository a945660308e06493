#pragma once

#include "gui/MessageBoxes.h"

namespace cw {

// Message boxes with no owner window, on the GUI thread. They do not disable the main window: each
// box runs its own event loop until the user answers, so the window stays usable meanwhile. Over a
// modal dialog a box is modal itself, so that it takes input.
class QtMessageBoxes : public MessageBoxes {
public:
    MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon) override;
};

}  // namespace cw
