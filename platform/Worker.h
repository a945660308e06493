#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cw {

// A worker thread with one overridden operation, Execute. Created idle; Start runs it.
// The owner asks it to stop at its next safe point and joins it before destroying it.
class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    virtual ~Worker();

    void start();
    void requestStop();
    void join();
    bool stopRequested() const;

protected:
    virtual void execute() = 0;

    // Waits for the given time; returns false at once when a stop is requested.
    bool sleepFor(std::chrono::milliseconds duration);

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace cw
