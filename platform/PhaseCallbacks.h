#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace cw {

// How a phase's caller follows and steers it: the window's workers hand progress to the GUI
// thread and cancel when the window closes; the command line prints and cancels on an interrupt.
// Every member may be left empty.
struct PhaseCallbacks {
    // After each step: how many of the phase's steps are done out of how many.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Asked between steps; true ends the phase at that point, quietly.
    std::function<bool()> cancelled;
    // Waits the given time between requests; false when the phase was cancelled meanwhile. Empty:
    // a plain sleep.
    std::function<bool(std::chrono::milliseconds)> pause;

    void report(std::size_t done, std::size_t total) const {
        if (progress) progress(done, total);
    }
    bool isCancelled() const { return cancelled && cancelled(); }
    bool wait(std::chrono::milliseconds duration) const;
};

// How a phase ended: every step done, stopped on a failure, or cancelled by its caller.
enum class PhaseOutcome { Done, Failed, Cancelled };

}  // namespace cw
