#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace cw {

// Hands a job's progress to the GUI thread without making the job wait for it, at the pace of the
// screen. The latest value wins, at most one hand-over is queued at a time, and a value is shown at
// most once a frame: one that comes sooner waits on a timer for the rest of the frame. So a job that
// counts faster than the window paints never floods the event loop nor asks for a repaint per step,
// and the last value a job posts is always shown. show runs on the context's thread, in the order
// the job posted, and never once the context has gone.
template <typename T>
class ProgressHandOver {
public:
    static constexpr std::chrono::milliseconds kFrame{16};

    // Made on the context's thread. frame: the shortest time between two shows.
    ProgressHandOver(QObject& context, std::function<void(const T&)> show, std::chrono::milliseconds frame = kFrame)
        : context_(context), shared_(std::make_shared<Shared>(context, std::move(show), frame)) {}

    // Any thread.
    void post(const T& value) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->latest = value;
            shared_->pending = true;
            if (std::exchange(shared_->queued, true)) return;
        }
        QMetaObject::invokeMethod(
            &context_, [shared = shared_] { shared->handOver(); }, Qt::QueuedConnection);
    }

    // Shows the value posted last at once if it has not been shown yet: a job's end calls it once the
    // job has stopped posting, so that the end never comes before the last step. Context's thread.
    void flush() { shared_->showPending(); }

private:
    // Kept by the queued hand-over too, which may outlive this object; it goes on the context's
    // thread, where its timer lives.
    struct Shared {
        Shared(QObject& owner, std::function<void(const T&)> showValue, std::chrono::milliseconds frameTime)
            : context(&owner), show(std::move(showValue)), frame(frameTime) {
            waitForFrame.setSingleShot(true);
            waitForFrame.setTimerType(Qt::PreciseTimer);
            // The timer lives in this object, so the connection cannot outlive it; the context's
            // going ends it.
            QObject::connect(&waitForFrame, &QTimer::timeout, &owner, [this] { handOver(); });
        }

        // The queued hand-over and the timer: the pending value is shown once its frame has come.
        void handOver() {
            if (lastShown) {
                const auto wait = frame - (std::chrono::steady_clock::now() - *lastShown);
                if (wait > std::chrono::steady_clock::duration::zero()) {
                    waitForFrame.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
                    return;
                }
            }
            showPending();
        }

        void showPending() {
            if (!context) return;
            T value;
            {
                std::lock_guard lock(mutex);
                if (!pending) return;
                value = latest;
                pending = false;
                queued = false;
            }
            waitForFrame.stop();
            show(value);
            // The frame counts from the show's end, so a slow show is never followed at once by another.
            lastShown = std::chrono::steady_clock::now();
        }

        std::mutex mutex;
        T latest{};
        bool pending = false;  // latest has not been shown yet
        bool queued = false;   // a hand-over is queued or waits on the timer

        // The context's thread only.
        QPointer<QObject> context;
        std::function<void(const T&)> show;
        std::chrono::milliseconds frame;
        std::optional<std::chrono::steady_clock::time_point> lastShown;
        QTimer waitForFrame;
    };

    QObject& context_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace cw
