/*
 * Writes each message box's text to err and answers for the absent user: Cancel for an OK/Cancel
 * box, otherwise OK.
 */
#include "cli/ConsoleBoxes.h"

namespace cw::cli {

MessageResult ConsoleBoxes::show(const std::string& text, const std::string& /*title*/, MessageButtons buttons,
                                 MessageIcon /*icon*/) {
    err_ << text << '\n';
    return buttons == MessageButtons::OkCancel ? MessageResult::Cancel : MessageResult::Ok;
}

}  // namespace cw::cli
