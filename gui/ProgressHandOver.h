#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace cw {

// Hands a job's progress to the GUI thread without making the job wait for it. The latest value
// wins and at most one hand-over is queued at a time, so a job that counts faster than the window
// paints never floods the event loop; the last value a job posts is always shown. show runs on the
// context's thread, in the order the job posted, and never once the context has gone.
template <typename T>
class ProgressHandOver {
public:
    ProgressHandOver(QObject& context, std::function<void(const T&)> show)
        : context_(context), shared_(std::make_shared<Shared>()) {
        shared_->show = std::move(show);
    }

    // Any thread.
    void post(const T& value) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->latest = value;
            if (std::exchange(shared_->queued, true)) return;
        }
        QMetaObject::invokeMethod(
            &context_,
            [shared = shared_] {
                T value;
                {
                    std::lock_guard lock(shared->mutex);
                    value = shared->latest;
                    shared->queued = false;
                }
                shared->show(value);
            },
            Qt::QueuedConnection);
    }

private:
    // Kept by the queued hand-over too, which may outlive this object.
    struct Shared {
        std::mutex mutex;
        T latest{};
        bool queued = false;
        std::function<void(const T&)> show;
    };

    QObject& context_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace cw
