#pragma once

#include <QObject>
#include <condition_variable>
#include <mutex>

#include "platform/MainThread.h"

namespace cw {

// The hand-over to the GUI thread: the step is queued to this object's thread and the worker
// waits for it. A shutdown wakes every waiting worker, which then gets MainThreadGone; steps
// still queued then are dropped, so closing the window never deadlocks against a worker.
class QtMainThread : public QObject, public MainThread {
    Q_OBJECT

public:
    QtMainThread();
    ~QtMainThread() override;

    void synchronize(const std::function<void()>& step) override;
    void shutdown() override;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool gone_ = false;
};

}  // namespace cw
