#pragma once

#include <ostream>

#include "platform/MessageBoxes.h"

namespace cw::cli {

// The program's messages on the command line: each box's text is written to the error stream.
// No one is there to answer, so a box that asks (OK or Cancel) is cancelled.
class ConsoleBoxes : public MessageBoxes {
public:
    explicit ConsoleBoxes(std::ostream& err) : err_(err) {}

    MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon) override;

private:
    std::ostream& err_;
};

}  // namespace cw::cli
