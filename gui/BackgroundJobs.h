#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>
#include <functional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/PhaseCallbacks.h"

namespace cw {

// What a job sees of its owner: whether the owner has asked it to stop (it is going away), and a
// pause that ends at once when it does.
class JobStop {
public:
    explicit JobStop(std::stop_token token) : token_(std::move(token)) {}

    bool requested() const { return token_.stop_requested(); }
    // Waits the given time; false, at once, when a stop is asked for meanwhile.
    bool pause(std::chrono::milliseconds duration) const;
    // A phase's callbacks for a job: progress goes to the given function (on the job's thread), a
    // stop cancels, and the pauses between requests end on a stop.
    PhaseCallbacks phaseCallbacks(std::function<void(std::size_t done, std::size_t total)> progress) const;

private:
    std::stop_token token_;
};

// How a job ended, handed to the GUI thread: its result, or the exception that ended it.
template <typename T>
class JobResult {
public:
    JobResult() = default;
    explicit JobResult(T value) : outcome_(std::move(value)) {}
    explicit JobResult(std::exception_ptr error) : outcome_(std::move(error)) {}

    // The job's result; the exception that ended the job is thrown here instead.
    T& get() {
        if (auto* error = std::get_if<std::exception_ptr>(&outcome_)) std::rethrow_exception(*error);
        return std::get<T>(outcome_);
    }

private:
    std::variant<std::exception_ptr, T> outcome_;
};

// The result type of a job's work: what it returns, std::monostate for nothing.
template <typename Work>
using JobValue = std::conditional_t<std::is_void_v<std::invoke_result_t<Work&, const JobStop&>>, std::monostate,
                                    std::invoke_result_t<Work&, const JobStop&>>;

// Runs an owner's jobs on threads of their own and hands each one's end to the GUI thread. Every job
// starts at once, so that none waits behind another held by a slow site or disk. The owner declares
// it after every member its jobs use, so that it stops them before those go.
class BackgroundJobs {
public:
    // context: the owner; a job's callback runs on its thread, and never once it has gone.
    explicit BackgroundJobs(QObject& context);
    // Stops the jobs still running and waits for them.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Runs work(const JobStop&) on a thread of its own, then callback(JobResult<...>&) on the GUI
    // thread with what it returned or the exception it raised; not once stop() has been called.
    template <typename Work, typename Callback>
    void runThenCallback(Work work, Callback callback);

    // Asks every job to stop at its next safe point and waits until all have ended; their callbacks
    // do not run. The owner is going: no job starts afterwards. Any thread.
    void stop();

private:
    QObject& context_;
    std::stop_source stop_;
    QThreadPool pool_;
};

template <typename Work, typename Callback>
void BackgroundJobs::runThenCallback(Work work, Callback callback) {
    using Result = JobResult<JobValue<Work>>;
    if (stop_.stop_requested()) return;
    auto* watcher = new QFutureWatcher<Result>(&context_);
    QObject::connect(watcher, &QFutureWatcherBase::finished, &context_,
                     [watcher, token = stop_.get_token(), callback = std::move(callback)]() mutable {
                         watcher->deleteLater();
                         if (token.stop_requested()) return;
                         Result result = watcher->future().takeResult();
                         callback(result);
                     });
    watcher->setFuture(
        QtConcurrent::run(&pool_, [work = std::move(work), stop = JobStop(stop_.get_token())]() mutable -> Result {
            try {
                if constexpr (std::is_void_v<std::invoke_result_t<Work&, const JobStop&>>) {
                    work(stop);
                    return Result(std::monostate{});
                } else {
                    return Result(work(stop));
                }
            } catch (...) {
                return Result(std::current_exception());
            }
        }));
}

}  // namespace cw
