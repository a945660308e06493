/*
 * Implements JobStop's pause and the pool BackgroundJobs runs its jobs on; stop() asks every job's
 * token to stop, then blocks until the pool has drained.
 */
#include "gui/BackgroundJobs.h"

#include <climits>
#include <condition_variable>
#include <mutex>

namespace cw {

bool JobStop::pause(std::chrono::milliseconds duration) const {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // Nothing but a stop request ends the wait early.
    wake.wait_for(lock, token_, duration, [] { return false; });
    // True after a full wait; false when a stop came before or during it.
    return !token_.stop_requested();
}

PhaseCallbacks JobStop::phaseCallbacks(std::function<void(std::size_t done, std::size_t total)> progress) const {
    return {std::move(progress), [token = token_] { return token.stop_requested(); },
            [stop = *this](std::chrono::milliseconds duration) { return stop.pause(duration); }};
}

// No thread limit, so each job gets a thread at once instead of queuing.
BackgroundJobs::BackgroundJobs(QObject& context) : context_(context) { pool_.setMaxThreadCount(INT_MAX); }

BackgroundJobs::~BackgroundJobs() { stop(); }

void BackgroundJobs::stop() {
    stop_.request_stop();
    pool_.waitForDone();
}

}  // namespace cw
