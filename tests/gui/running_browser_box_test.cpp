/*
 * Runs cancelledWhileBrowsersRun over a fake process list, whose looks return the given name lists
 * in turn, and scripted box answers. It then checks whether it reported a cancel, the text of
 * every box shown, and how many looks it took. Each case gives the processes per look, the answers
 * in order, the expected cancel, the box count and the browser names each box should list.
 */
#include <gtest/gtest.h>

#include "gui/RunningBrowserBox.h"
#include "support/FakeProcessList.h"
#include "support/gui/ScriptedMessageBoxes.h"

namespace cw {
namespace {

using Names = std::vector<std::string>;
constexpr auto ok = MessageResult::Ok;
constexpr auto cancel = MessageResult::Cancel;

struct Case {
    const char* label;
    std::deque<Names> passes;  // the processes seen by each look
    std::deque<MessageResult> answers;
    bool cancelled;
    std::size_t boxes;
    const char* running = "";  // the browsers each box names
};

// Lets failure messages name the case by its label rather than by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class RunningBrowserBox : public testing::TestWithParam<Case> {};

// The window asks until no browser runs or the user cancels: a fresh look before each box and one
// more after each OK.
TEST_P(RunningBrowserBox, AsksUntilNoBrowserRunsOrTheUserCancels) {
    const auto& c = GetParam();
    test::FakeProcessList processes(c.passes);
    test::ScriptedMessageBoxes boxes(c.answers);

    // linuxBrowsers() supplies the process names that count as browsers, so "bash" never raises a
    // box.
    EXPECT_EQ(cancelledWhileBrowsersRun(processes, boxes, linuxBrowsers()), c.cancelled);

    const auto shown = boxes.shownBoxes();
    ASSERT_EQ(shown.size(), c.boxes);
    for (const auto& box : shown) {
        EXPECT_EQ(box.text,
                  "Running browsers detected! Please, save your work and close all your browsers to let program "
                  "manage cookies.\n\nRunning: " +
                      std::string(c.running) + ".");
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(box.icon, MessageIcon::None);
    }
    // Each box follows a look; an OK run ends on one more look that finds no browser. In
    // OkWhileStillRunningAsksAgain, firefox, firefox, then nothing gives 2 boxes and 3 looks.
    EXPECT_EQ(processes.limits().size(), c.cancelled ? c.boxes : c.boxes + 1);
}

// ClosedAfterOneBox sees "chrome" twice yet names Google Chrome once, so duplicate processes name
// one browser.
INSTANTIATE_TEST_SUITE_P(
    Answers, RunningBrowserBox,
    testing::Values(Case{"NoBrowser", {{"bash"}}, {}, false, 0},
                    Case{"ClosedAfterOneBox", {{"chrome", "chrome", "bash"}, {}}, {ok}, false, 1, "Google Chrome"},
                    Case{"OkWhileStillRunningAsksAgain", {{"firefox"}, {"firefox"}, {}}, {ok, ok}, false, 2, "Firefox"},
                    Case{"Cancel", {{"firefox"}}, {cancel}, true, 1, "Firefox"},
                    Case{"CancelAfterOk", {{"chromium"}}, {ok, cancel}, true, 2, "Chromium"},
                    Case{"NamesEveryRunningBrowser", {{"brave", "firefox"}}, {cancel}, true, 1, "Brave, Firefox"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cw
