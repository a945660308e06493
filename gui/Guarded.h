#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "gui/MessageBoxes.h"

namespace cw {

// Runs a handler of the GUI thread; an exception leaving it is shown in an error box with the
// title given, and the program goes on: an exception must not leave a Qt event handler.
void guarded(MessageBoxes& boxes, const std::function<void()>& handler, const std::string& title = "Crumbwarden");

// Runs the handler, guarded, on each of the sender's signals, for as long as the receiver lives.
template <typename Sender, typename Signal>
void connectGuarded(Sender* sender, Signal signal, QObject* receiver, MessageBoxes& boxes,
                    std::function<void()> handler) {
    QObject::connect(sender, signal, receiver, [&boxes, handler = std::move(handler)] { guarded(boxes, handler); });
}

}  // namespace cw
