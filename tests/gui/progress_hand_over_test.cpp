#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "gui/ProgressHandOver.h"
#include "support/gui/QtTestEnvironment.h"

namespace cw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A frame no test outlasts: a value that waits for it is shown only by a flush.
constexpr std::chrono::milliseconds kEndlessFrame = 1h;

// Posts 1 to last from a thread of its own while the GUI thread handles its events.
void postFromAJob(ProgressHandOver<int>& progress, int last) {
    std::atomic<bool> done{false};
    std::thread job([&] {
        for (int value = 1; value <= last; ++value) progress.post(value);
        done = true;
    });
    while (!done) QCoreApplication::processEvents();
    job.join();
    QCoreApplication::processEvents();
}

// A job's progress reaches the GUI thread without the job waiting for it: what it posts while the
// GUI thread is busy is shown once, as its last value, and nothing is shown once the context has gone.
TEST(ProgressHandOverTest, ShowsTheLatestValueOnTheGuiThread) {
    auto owner = std::make_unique<QObject>();
    std::vector<int> shown;
    QThread* shownOn = nullptr;
    ProgressHandOver<int> progress(*owner, [&](const int& value) {
        shown.push_back(value);
        shownOn = QThread::currentThread();
    });
    std::thread job([&] {
        for (int value = 1; value <= 1000; ++value) progress.post(value);
    });
    job.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }));
    progress.post(1001);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (std::vector<int>{1000, 1001}));
    EXPECT_EQ(shownOn, QThread::currentThread());

    progress.post(1002);
    owner.reset();
    QTest::qWait(20);
    EXPECT_EQ(shown.size(), 2u);
}

// The first step shows at once; those that come within its frame wait, however idle the GUI thread,
// and a flush shows the last of them at once, as a job's end does.
TEST(ProgressHandOverTest, StepsWithinAFrameWaitAndAFlushShowsTheLast) {
    QObject owner;
    std::vector<int> shown;
    ProgressHandOver<int> progress(
        owner, [&](const int& value) { shown.push_back(value); }, kEndlessFrame);
    postFromAJob(progress, 100000);
    ASSERT_EQ(shown.size(), 1u);

    progress.flush();
    ASSERT_LE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), 100000);
    const auto afterFlush = shown.size();
    progress.flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), afterFlush) << "nothing new to show";
}

// A step waiting for its frame when the context goes is never shown, not even by a flush.
TEST(ProgressHandOverTest, AStepWaitingForItsFrameIsDroppedWithTheContext) {
    auto owner = std::make_unique<QObject>();
    std::vector<int> shown;
    ProgressHandOver<int> progress(
        *owner, [&](const int& value) { shown.push_back(value); }, kEndlessFrame);
    progress.post(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }));
    progress.post(2);
    QCoreApplication::processEvents();

    owner.reset();
    progress.flush();
    QTest::qWait(20);
    EXPECT_EQ(shown, std::vector<int>{1});
}

// At the usual frame a job that counts as fast as it can is shown a few times, in order, each show
// a frame after the last one's end, and its last value is shown without a flush.
TEST(ProgressHandOverTest, AFastJobIsShownOnceAFrameAndItsLastValueComes) {
    QObject owner;
    std::vector<int> shown;
    std::vector<Clock::time_point> shownAt;
    ProgressHandOver<int> progress(owner, [&](const int& value) {
        shown.push_back(value);
        shownAt.push_back(Clock::now());
    });
    constexpr int kLast = 300000;
    postFromAJob(progress, kLast);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty() && shown.back() == kLast; }));

    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    for (std::size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_GE(shownAt[i] - shownAt[i - 1], ProgressHandOver<int>::kFrame) << "show " << i;
}

}  // namespace
}  // namespace cw
