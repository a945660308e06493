#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>
#include <thread>

#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/PhaseCallbacks.h"

namespace cw {

// The thread of a worker, owned by composition: destroying it asks the body to stop and waits
// for it. An owner declares it after every member the body uses, so it goes first.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs body on a new thread; once per object. A stop requested before is seen by the body.
    void start(std::function<void()> body);
    void requestStop();
    // Waits for the body to end; a no-op on the worker's own thread or before start.
    void join();
    bool stopRequested() const;

    // Waits for the given time; returns false at once when a stop is requested.
    bool sleepFor(std::chrono::milliseconds duration) const;

private:
    // Its own stop state, not the thread's: the body may ask for it before start() has stored the
    // thread object.
    std::stop_source stop_;
    std::thread thread_;
};

// The callbacks of a phase that a worker runs for the window: each progress step is handed to the
// main thread and waited for (once the window has gone, the phase is asked to stop instead), a stop
// request cancels, and a pause wakes at once on a stop.
PhaseCallbacks workerPhaseCallbacks(WorkerThread& thread, MainThread& main,
                                    std::function<void(std::size_t done, std::size_t total)> showProgress);

// Runs a worker's finishing step on the GUI thread and waits for it. Returns false when the window
// has gone, or when the step failed: that is shown in an error box, since an exception must not
// leave the worker's thread.
bool finishOnMainThread(MainThread& main, MessageBoxes& boxes, const std::function<void()>& step);

}  // namespace cw
