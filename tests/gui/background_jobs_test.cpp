#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gui/BackgroundJobs.h"
#include "support/gui/QtTestEnvironment.h"

namespace cw {
namespace {

using namespace std::chrono_literals;

// Calls stop() off the GUI thread and says whether it came back within a minute: a job that ignored
// the stop would hold it for good.
bool stopsSoon(BackgroundJobs& jobs) {
    auto stopped = std::async(std::launch::async, [&] { jobs.stop(); });
    return stopped.wait_for(60s) == std::future_status::ready;
}

TEST(BackgroundJobs, RunsTheWorkOffTheGuiThreadAndHandsItsResultToTheGuiThread) {
    QObject owner;
    BackgroundJobs jobs(owner);
    QThread* workedOn = nullptr;
    QThread* calledBackOn = nullptr;
    int result = 0;
    jobs.runThenCallback(
        [&](const JobStop&) {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](JobResult<int>& end) {
            calledBackOn = QThread::currentThread();
            result = end.get();
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_NE(workedOn, QThread::currentThread());
    EXPECT_EQ(calledBackOn, QThread::currentThread());
}

// The exception that ends a job is thrown again, as it was, where the GUI thread takes the result,
// so that the window can show it in a box; work that returns nothing ends all the same.
TEST(BackgroundJobs, AJobsExceptionReachesTheGuiThreadAsItWas) {
    QObject owner;
    BackgroundJobs jobs(owner);
    std::string caught;
    bool nothingEnded = false;
    jobs.runThenCallback([](const JobStop&) -> int { throw std::invalid_argument("the backup cannot be read"); },
                         [&](JobResult<int>& end) {
                             try {
                                 end.get();
                             } catch (const std::invalid_argument& error) {
                                 caught = error.what();
                             }
                         });
    jobs.runThenCallback([](const JobStop&) {},
                         [&](JobResult<std::monostate>& end) { nothingEnded = (end.get(), true); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caught.empty() && nothingEnded; }));
    EXPECT_EQ(caught, "the backup cannot be read");
}

// Closing the window stops its jobs at their next safe point, a pause included, and drops what
// they end with; a job asked for afterwards never starts.
TEST(BackgroundJobs, StopEndsAPauseAtOnceAndDropsTheCallbacks) {
    QObject owner;
    BackgroundJobs jobs(owner);
    std::atomic<bool> paused{false};
    std::atomic<bool> pauseKeptOn{true};
    int callbacks = 0;
    jobs.runThenCallback(
        [&](const JobStop& stop) {
            paused = true;
            pauseKeptOn = stop.pause(10min);
            return stop.requested();
        },
        [&](JobResult<bool>&) { ++callbacks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return paused.load(); }));

    ASSERT_TRUE(stopsSoon(jobs)) << "the pause did not end on the stop";
    std::atomic<bool> startedAfterStop{false};
    jobs.runThenCallback([&](const JobStop&) { startedAfterStop = true; }, [&](auto&) { ++callbacks; });
    QTest::qWait(20);

    EXPECT_FALSE(pauseKeptOn);
    EXPECT_FALSE(startedAfterStop);
    EXPECT_EQ(callbacks, 0);
}

// The phase's callbacks a job hands a core function: the stop cancels it and ends its pause.
TEST(BackgroundJobs, APhasesCallbacksFollowTheStop) {
    QObject owner;
    BackgroundJobs jobs(owner);
    std::vector<std::string> seen;
    std::atomic<bool> reported{false};
    jobs.runThenCallback(
        [&](const JobStop& stop) {
            const PhaseCallbacks callbacks = stop.phaseCallbacks([&](std::size_t done, std::size_t total) {
                seen.push_back(std::to_string(done) + "/" + std::to_string(total));
                reported = true;
            });
            callbacks.report(1, 2);
            while (!callbacks.isCancelled()) QThread::yieldCurrentThread();
            return callbacks.wait(10min);
        },
        [](auto&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.load(); }));
    ASSERT_TRUE(stopsSoon(jobs));
    EXPECT_EQ(seen, std::vector<std::string>{"1/2"});
}

// Every job starts at once: one held by a slow site never keeps another waiting.
TEST(BackgroundJobs, AJobNeverWaitsBehindAHeldOne) {
    QObject owner;
    BackgroundJobs jobs(owner);
    const int held = QThread::idealThreadCount() + 1;
    std::atomic<int> holding{0};
    bool lastDone = false;
    for (int i = 0; i < held; ++i) {
        jobs.runThenCallback(
            [&](const JobStop& stop) {
                ++holding;
                stop.pause(10min);
            },
            [](auto&) {});
    }
    jobs.runThenCallback([](const JobStop&) { return true; }, [&](JobResult<bool>& end) { lastDone = end.get(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastDone && holding == held; }));
    ASSERT_TRUE(stopsSoon(jobs));
}

// A job may outlive its owner's object by a moment (the owner waits for it as it goes): nothing of
// the owner runs for it afterwards.
TEST(BackgroundJobs, NoCallbackRunsOnceTheContextHasGone) {
    auto owner = std::make_unique<QObject>();
    BackgroundJobs jobs(*owner);
    int callbacks = 0;
    std::atomic<bool> done{false};
    jobs.runThenCallback([&](const JobStop&) { done = true; }, [&](auto&) { ++callbacks; });
    // Waited for without handling events, so that the job's end is still queued when the owner goes.
    while (!done) std::this_thread::yield();
    owner.reset();
    QTest::qWait(20);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace cw
