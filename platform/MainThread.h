#pragma once

#include <functional>
#include <stdexcept>

namespace cw {

// Raised by Synchronize when the window is going away: the step did not run and will not.
// A worker lets it end its run quietly.
class MainThreadGone : public std::runtime_error {
public:
    MainThreadGone() : std::runtime_error("The main window has closed.") {}
};

// The synchronous hand-over from a worker to the GUI thread.
class MainThread {
public:
    virtual ~MainThread() = default;

    // Runs step on the GUI thread and waits until it has run. An exception thrown by the
    // step is rethrown here. Called on the GUI thread itself, the step runs at once.
    // After shutdown has begun it throws MainThreadGone instead of waiting.
    virtual void synchronize(const std::function<void()>& step) = 0;

    // The window is going away: from now on Synchronize throws MainThreadGone, and a worker
    // waiting in it wakes up with that error.
    virtual void shutdown() = 0;
};

}  // namespace cw
