/*
 * Carries a worker's step to the Qt GUI thread and blocks the worker until the step finishes.
 * Synchronize posts a queued lambda to the application object and waits on the shared condition
 * variable. The lambda and the waiter agree through a per-call state kept under the shared mutex.
 * Shutdown sets the gone flag to release waiters whose step has not started.
 */
#include "TestQtMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

namespace cw::test {
namespace {

// Abandoned marks a call the waiter gave up on, so a later run must not touch its step.
enum class StepState { Queued, Running, Done, Abandoned };

}  // namespace

TestQtMainThread::TestQtMainThread() : shared_(std::make_shared<Shared>()) {}

TestQtMainThread::~TestQtMainThread() { Shutdown(); }

void TestQtMainThread::Shutdown() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->gone = true;
    }
    // Every waiter wakes and checks gone against its own call's state.
    shared_->changed.notify_all();
}

void TestQtMainThread::Synchronize(const std::function<void()>& step) {
    {
        std::lock_guard lock(shared_->mutex);
        // After Shutdown no new step is accepted, even on the GUI thread.
        if (shared_->gone) throw MainThreadGone();
    }
    // On the GUI thread the step runs inline, because waiting for the event loop from the thread
    // that runs it would never return.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        step();
        return;
    }

    struct Call {
        StepState state = StepState::Queued;
        std::exception_ptr error;
    };
    auto call = std::make_shared<Call>();
    // The lambda and the waiter each hold shared and call through shared_ptr, so both outlive this
    // object if it is destroyed while the lambda is still queued.
    auto shared = shared_;
    // The step refers to the worker's locals: it runs only while the worker still waits for it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared, call, &step] {
            {
                std::lock_guard lock(shared->mutex);
                // An abandoned step refers to a worker frame that has already thrown, so it is
                // dropped without running.
                if (call->state == StepState::Abandoned) return;
                call->state = StepState::Running;
            }
            try {
                step();
            } catch (...) {
                // The exception is carried back to the worker instead of escaping into the event
                // loop.
                call->error = std::current_exception();
            }
            {
                std::lock_guard lock(shared->mutex);
                call->state = StepState::Done;
            }
            shared->changed.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock lock(shared->mutex);
    shared->changed.wait(
        lock, [&] { return call->state == StepState::Done || (shared->gone && call->state == StepState::Queued); });
    if (call->state != StepState::Done) {
        // This is set under the same lock the lambda checks, so a queued lambda that runs later
        // sees Abandoned and returns.
        call->state = StepState::Abandoned;
        throw MainThreadGone();
    }
    if (call->error) std::rethrow_exception(call->error);
}

}  // namespace cw::test
