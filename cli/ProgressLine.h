#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

#include "platform/PhaseCallbacks.h"

namespace cw::cli {

// How far a long run is, on one line of the error stream rewritten in place ("Removing cookies:
// 1200 of 3000, 410 a second"), at most ten times a second. Only for a person at a terminal: when
// standard error is not one, nothing is written. The line is cleared when the run ends.
class ProgressLine {
public:
    ProgressLine(std::string label, std::ostream& err);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::size_t done, std::size_t total);
    // Clears the line, so that what follows starts at the left margin.
    void clear();

    // The last figures given, shown or not: how far the run got.
    std::size_t done() const { return done_; }
    std::size_t total() const { return total_; }

    // A phase's callbacks that show its progress here and cancel it on Ctrl-C (see catchInterrupts).
    PhaseCallbacks callbacks();

private:
    using Clock = std::chrono::steady_clock;

    std::string label_;
    std::ostream& err_;
    bool shown_;
    bool written_ = false;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_{};
};

}  // namespace cw::cli
