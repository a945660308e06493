/*
 * Runs a worker's body on its own thread with a stop state it can poll, and links the worker to
 * the GUI thread: progress goes through synchronize, a closed window becomes a stop request, and a
 * failed finishing step becomes an error box.
 */
#include "platform/Worker.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace cw {

WorkerThread::~WorkerThread() {
    // Stopping first lets a body that polls or sleeps in sleepFor end, so the join does not wait
    // out its work.
    requestStop();
    join();
}

void WorkerThread::start(std::function<void()> body) { thread_ = std::thread(std::move(body)); }

void WorkerThread::requestStop() { stop_.request_stop(); }

void WorkerThread::join() {
    // Joining the current thread would throw; a thread never started is not joinable.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool WorkerThread::stopRequested() const { return stop_.stop_requested(); }

bool WorkerThread::sleepFor(std::chrono::milliseconds duration) const {
    const auto stop = stop_.get_token();
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // Nothing but a stop request ends the wait early.
    wake.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

PhaseCallbacks workerPhaseCallbacks(WorkerThread& thread, MainThread& main,
                                    std::function<void(std::size_t done, std::size_t total)> showProgress) {
    return {[&thread, &main, showProgress = std::move(showProgress)](std::size_t done, std::size_t total) {
                try {
                    main.synchronize([&] { showProgress(done, total); });
                } catch (const MainThreadGone&) {
                    // The phase's next cancelled check then returns true.
                    thread.requestStop();
                }
            },
            [&thread] { return thread.stopRequested(); },
            [&thread](std::chrono::milliseconds duration) { return thread.sleepFor(duration); }};
}

bool finishOnMainThread(MainThread& main, MessageBoxes& boxes, const std::function<void()>& step) {
    try {
        main.synchronize(step);
        return true;
    } catch (const MainThreadGone&) {
        // The window has closed; nothing is left to tell it.
    } catch (const std::exception& error) {
        showFromWorker(boxes, error.what(), "Error", MessageIcon::Error);
    }
    return false;
}

}  // namespace cw
