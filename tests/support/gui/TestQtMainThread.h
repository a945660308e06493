#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/MainThread.h"

namespace cw::test {

// Runs a worker's steps on the Qt GUI thread through its event loop and waits for them; inline
// when called on the GUI thread. Shutdown releases waiting workers with MainThreadGone, and a
// step still queued then never runs, so a test can end while a worker is blocked.
class TestQtMainThread : public MainThread {
public:
    TestQtMainThread();
    ~TestQtMainThread() override;

    void Synchronize(const std::function<void()>& step) override;
    void Shutdown();

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool gone = false;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace cw::test
