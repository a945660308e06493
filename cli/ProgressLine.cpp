/*
 * Draws a progress line on standard error only when standard error is a terminal. It redraws the
 * line at most every 100 ms, or at once when the phase finishes. The figures are always recorded,
 * so a caller can report how far the run got even when nothing was shown. callbacks() connects the
 * line to a phase's progress and to the Ctrl-C check.
 */
#include "cli/ProgressLine.h"

#include <unistd.h>

#include "cli/Interrupts.h"

namespace cw::cli {
namespace {

// Returns the cursor to the line's start and erases the line.
constexpr const char* kClearLine = "\r\x1b[K";

}  // namespace

// isatty returns 1 only for a terminal, so output piped to a file never receives the escape codes.
ProgressLine::ProgressLine(std::string label, std::ostream& err)
    : label_(std::move(label)), err_(err), shown_(isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::update(std::size_t done, std::size_t total) {
    done_ = done;
    total_ = total;
    if (!shown_) return;
    const auto now = Clock::now();
    // Frequent updates are dropped, but the last one (done == total) is always drawn, so the final
    // figure is shown.
    if (done < total && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    err_ << kClearLine << label_ << ": " << done << " of " << total;
    // The rate appears only after half a second, so early figures are not misleading: 1200 done in
    // 3 s shows "400 a second".
    if (seconds >= 0.5) err_ << ", " << static_cast<long long>(static_cast<double>(done) / seconds) << " a second";
    err_.flush();
    // written_ makes clear() do nothing when nothing was ever drawn.
    written_ = true;
}

void ProgressLine::clear() {
    if (!written_) return;
    err_ << kClearLine;
    err_.flush();
    written_ = false;
}

PhaseCallbacks ProgressLine::callbacks() {
    PhaseCallbacks callbacks;
    // The lambda keeps a pointer to this, so the callbacks must not be used after the ProgressLine
    // is destroyed.
    callbacks.progress = [this](std::size_t done, std::size_t total) { update(done, total); };
    callbacks.cancelled = [] { return interrupted(); };
    return callbacks;
}

}  // namespace cw::cli
