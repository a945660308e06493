/*
 * Runs a worker's step on this object's thread and blocks the worker until the step has run or
 * shutdown comes. A step called from that thread itself runs at once. Otherwise it is queued, and
 * any exception it throws is carried back and rethrown in the worker.
 */
#include "gui/QtMainThread.h"

#include <QThread>
#include <exception>
#include <memory>

namespace cw {
namespace {

struct PendingStep {
    std::function<void()> step;
    std::exception_ptr error;
    bool done = false;
};

}  // namespace

QtMainThread::QtMainThread() = default;

QtMainThread::~QtMainThread() { shutdown(); }

void QtMainThread::synchronize(const std::function<void()>& step) {
    if (QThread::currentThread() == thread()) {
        step();
        return;
    }
    // Shared, so that the queued lambda can still write to it after the waiting worker has thrown
    // and returned.
    auto pending = std::make_shared<PendingStep>();
    pending->step = step;
    {
        std::lock_guard lock(mutex_);
        if (gone_) throw MainThreadGone();
    }
    QMetaObject::invokeMethod(
        this,
        [this, pending] {
            {
                std::lock_guard lock(mutex_);
                if (gone_) return;
            }
            try {
                pending->step();
            } catch (...) {
                pending->error = std::current_exception();
            }
            {
                std::lock_guard lock(mutex_);
                pending->done = true;
            }
            done_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    // Shutdown wakes this wait with done still unset, so the worker gets MainThreadGone instead of
    // waiting for a step that will never run.
    done_.wait(lock, [&] { return pending->done || gone_; });
    if (!pending->done) throw MainThreadGone();
    if (pending->error) std::rethrow_exception(pending->error);
}

void QtMainThread::shutdown() {
    {
        std::lock_guard lock(mutex_);
        gone_ = true;
    }
    done_.notify_all();
}

}  // namespace cw
