#pragma once

#include <atomic>
#include <mutex>

#include "platform/MainThread.h"

namespace cw::test {

// Runs each step at once on the calling thread, one at a time, as a GUI thread would.
// After Shutdown it refuses steps the way the real one does.
class FakeMainThread : public MainThread {
public:
    void synchronize(const std::function<void()>& step) override {
        if (gone_) throw MainThreadGone();
        std::lock_guard lock(mutex_);
        ++steps_;
        step();
    }
    void shutdown() override { gone_ = true; }
    int steps() const { return steps_; }

private:
    std::mutex mutex_;
    std::atomic<bool> gone_{false};
    std::atomic<int> steps_{0};
};

}  // namespace cw::test
