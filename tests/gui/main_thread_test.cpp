/*
 * Tests QtMainThread::synchronize, which runs a step on the GUI thread for a caller on another
 * thread. The step's thread and exception come back to the caller, and a call made on the GUI
 * thread runs at once. After shutdown, a waiting or later caller gets MainThreadGone instead.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "WindowHarness.h"
#include "gui/QtMainThread.h"

namespace cw {
namespace {

// Runs work on a worker thread while the GUI thread keeps handling events, until it is done.
template <typename Work>
void onWorker(Work work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    // The worker's steps run on this thread, so it must keep handling events while it waits rather
    // than block in join first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }));
    worker.join();
}

TEST(QtMainThreadTest, RunsTheStepOnTheGuiThreadAndRethrowsItsError) {
    test::ensureQtApplication();
    QtMainThread main;
    QThread* gui = QThread::currentThread();
    QThread* ranOn = nullptr;
    std::string caught;
    onWorker([&] {
        main.synchronize([&] { ranOn = QThread::currentThread(); });
        try {
            main.synchronize([] { throw std::runtime_error("step failed"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    });
    EXPECT_EQ(ranOn, gui);
    EXPECT_EQ(caught, "step failed");
}

TEST(QtMainThreadTest, OnTheGuiThreadTheStepRunsAtOnce) {
    test::ensureQtApplication();
    QtMainThread main;
    bool ran = false;
    main.synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(QtMainThreadTest, ShutdownReleasesAWaitingWorkerAndRefusesLaterSteps) {
    test::ensureQtApplication();
    QtMainThread main;
    std::atomic<bool> gone{false};
    bool stepRan = false;
    // The GUI thread never gets to the queued step: it shuts down instead, as a closing window does.
    std::thread worker([&] {
        try {
            main.synchronize([&] { stepRan = true; });
        } catch (const MainThreadGone&) {
            gone = true;
        }
    });
    // The GUI thread sleeps instead of handling events, so the queued step cannot run before
    // shutdown.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    main.shutdown();
    worker.join();
    // Events are processed after the join so that a step still queued would run now; stepRan
    // staying false shows the step was dropped, not merely late.
    QTest::qWait(10);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(stepRan);
    bool refused = false;
    std::thread late([&] {
        try {
            main.synchronize([] {});
        } catch (const MainThreadGone&) {
            refused = true;
        }
    });
    late.join();
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace cw
