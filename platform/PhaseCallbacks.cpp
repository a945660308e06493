/*
 * Implements the phase wait: the caller's pause when one is set, otherwise a plain sleep followed
 * by a cancellation check.
 */
#include "platform/PhaseCallbacks.h"

#include <thread>

namespace cw {

bool PhaseCallbacks::wait(std::chrono::milliseconds duration) const {
    if (pause) return pause(duration);
    std::this_thread::sleep_for(duration);
    return !isCancelled();
}

}  // namespace cw
