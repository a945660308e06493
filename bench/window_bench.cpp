// Times the window as the user waits for it: the real main window over realistic stores, offscreen,
// with fakes only for the boxes, the process list and the network. Each run is a fresh process:
// "Get Cookie Lists" from the click until the grid has painted its rows, beside the sqlite3 program
// reading the same rows; then, in another process, after a load, "Analyze cookies" by the shipped
// tracker lists from the click until the grid has painted its verdicts, beside the same analysis
// run by the core alone in a process of its own (what the window adds is the difference). During
// each phase a 1 ms precise timer on the GUI thread notes the longest time between two of its
// ticks: the longest the window went without answering (a repaint or a click waits that long).
// Usage: window_bench [--cookies N] [--runs R] [--dir FOLDER]

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "WindowHarness.h"
#include "analysis/CookieAnalysis.h"
#include "inventory/CookieLoad.h"
#include "support/BenchFolder.h"
#include "support/BenchOptions.h"
#include "support/RealisticStores.h"
#include "support/ReportFailure.h"
#include "support/RunProgram.h"
#include "support/Spread.h"
#include "support/Sqlite3Floor.h"

namespace {

using Clock = std::chrono::steady_clock;
using cw::bench::msSince;
using cw::bench::spreadOf;

// The flag by which the benchmark runs itself as the process that shows the window.
constexpr const char* kChildFlag = "--window-child";

constexpr double kLoadRatioGoal = 1.3;
constexpr double kAnalyseGoalMs = 1500;
constexpr double kGapGoalMs = 100;

// Notes the longest time between two ticks of a 1 ms timer on the GUI thread.
class EventLoopGaps {
public:
    EventLoopGaps() {
        ticks_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks_, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        last_ = Clock::now();
        longest_ = {};
        ticks_.start(1);
    }
    // The longest gap in ms since start, the one up to now included.
    double stop() {
        tick();
        ticks_.stop();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

private:
    void tick() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QTimer ticks_;
    Clock::time_point last_;
    Clock::duration longest_{};
};

// Ends an event loop once the grid has painted after the phase's end has been shown.
class GridPainted : public QObject {
public:
    GridPainted(QEventLoop& loop, std::function<bool()> ended) : loop_(loop), ended_(std::move(ended)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        // Quit from the next turn of the loop, so that the paint itself is part of the phase.
        if (event->type() == QEvent::Paint && ended_()) QTimer::singleShot(0, &loop_, &QEventLoop::quit);
        return false;
    }

private:
    QEventLoop& loop_;
    std::function<bool()> ended_;
};

struct PhaseTiming {
    double ms = 0;
    double longestGapMs = 0;
};

// Clicks the phase's button as a user does and runs the event loop until the grid has painted after
// the phase's end.
PhaseTiming timePhase(cw::MainWindow& window, QPushButton* button, std::function<bool()> ended) {
    QEventLoop loop;
    GridPainted painted(loop, std::move(ended));
    QWidget* grid = cw::test::cookieView(window)->viewport();
    grid->installEventFilter(&painted);
    EventLoopGaps gaps;
    const auto start = Clock::now();
    gaps.start();
    QTest::mouseClick(button, Qt::LeftButton);
    loop.exec();
    PhaseTiming timing{msSince(start), gaps.stop()};
    grid->removeEventFilter(&painted);
    return timing;
}

// Judges by the lists the program ships, with no reputation service.
void judgeByShippedLists(cw::Settings& config) {
    config.analysisServiceUrl.clear();
    config.trackerListsFolder = CW_TRACKER_LISTS_DIR;
    config.trackerListsCacheFolder.clear();
}

// The child without a window: the stores loaded, then the analysis timed as the core runs it.
int analyseInTheCore(const std::string& firefox, const std::string& chrome) {
    cw::CookieTable table;
    cw::bench::addRealisticStores(table, {firefox, chrome});
    cw::readCookies(table, "", {});
    cw::Settings config;
    judgeByShippedLists(config);
    cw::test::FakeHttpClient offline;
    const auto start = Clock::now();
    const auto result = cw::analyseCookies(table, offline, config, {});
    const double ms = msSince(start);
    if (result.outcome != cw::PhaseOutcome::Done) throw std::runtime_error("the analysis failed: " + result.failure);
    std::printf("%.3f 0 0 %d\n", ms, result.trackingCount != 0 ? 1 : 0);
    return 0;
}

// The child with the window over the two stores: the load timed, or the analysis after an untimed
// load. Prints the phase's figures and the rows the grid shows on one line for the parent.
int showWindow(const std::string& phase, const std::string& firefox, const std::string& chrome) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cw::test::WindowHarness harness;
    // A Linux desktop judging by the shipped lists: no Internet Explorer folder, no reputation service.
    harness.discovery.result.ieCookieDir.clear();
    harness.discovery.result.stores = {{cw::StoreFormat::Firefox, "Mozilla Firefox", "default", firefox},
                                       {cw::StoreFormat::Chromium, "Google Chrome", "Default", chrome}};
    judgeByShippedLists(harness.config);
    cw::MainWindow& window = harness.build();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("the window was never shown");

    const auto loaded = [&] { return cw::test::analyseButton(window)->isVisible(); };
    PhaseTiming timing = timePhase(window, cw::test::loadButton(window), loaded);
    // A store the load could not read would be told in a box and leave its tab empty.
    if (const auto boxes = harness.boxes.shownBoxes(); !boxes.empty())
        throw std::runtime_error("the load said: " + boxes.front().text);
    if (phase == "analyse") {
        timing = timePhase(window, cw::test::analyseButton(window), [&] {
            return cw::test::removeButton(window)->isVisible() || cw::test::exitButton(window)->isVisible();
        });
    }
    std::printf("%.3f %.3f %d %d\n", timing.ms, timing.longestGapMs, cw::test::gridModel(window)->rowCount(),
                cw::test::removeButton(window)->isVisible() ? 1 : 0);
    return 0;
}

struct ChildRun {
    PhaseTiming timing;
    std::size_t rows = 0;
    bool trackingFound = false;
};

ChildRun runChild(const std::string& phase, const cw::bench::RealisticStores& stores) {
    const auto child = cw::test::runProgram({"/proc/self/exe", kChildFlag, phase, stores.firefox, stores.chrome}, true);
    ChildRun run;
    int tracking = 0;
    std::istringstream fields(child.output);
    if (child.exitStatus != 0 || !(fields >> run.timing.ms >> run.timing.longestGapMs >> run.rows >> tracking))
        throw std::runtime_error("the window's process failed: \"" + child.output + "\"");
    // On a Linux desktop the Chrome tab comes first, and it shows the Chromium-format store.
    if (phase != "core-analysis" && run.rows != stores.chromeCookies)
        throw std::runtime_error("the grid shows " + std::to_string(run.rows) + " rows, not " +
                                 std::to_string(stores.chromeCookies));
    run.trackingFound = tracking != 0;
    return run;
}

void printSpread(const char* label, const std::vector<double>& ms) {
    const auto spread = spreadOf(ms);
    std::printf("  %-40s %9.1f %9.1f %9.1f\n", label, spread.min, spread.median, spread.max);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

int compare(const cw::bench::BenchOptions& options) {
    const cw::bench::BenchFolder folder(options.dir);
    const auto stores = cw::bench::realisticStores(folder.path(), options.cookies);
    std::printf(
        "window_bench: %zu cookies (%zu Firefox, %zu Chrome) in %s; %d runs after one untimed run each,\n"
        "  each phase in a fresh process, offscreen; gaps by a 1 ms timer on the GUI thread\n",
        options.cookies, stores.firefoxCookies, stores.chromeCookies, folder.path().c_str(), options.runs);

    runChild("load", stores);
    runChild("analyse", stores);
    runChild("core-analysis", stores);
    cw::bench::sqlite3LoadQueries(stores);
    std::vector<double> loads, loadGaps, queries, analyses, analyseGaps, coreAnalyses;
    bool trackingFound = false;
    for (int run = 0; run < options.runs; ++run) {
        const auto load = runChild("load", stores);
        loads.push_back(load.timing.ms);
        loadGaps.push_back(load.timing.longestGapMs);
        queries.push_back(cw::bench::sqlite3LoadQueries(stores).queriesMs);
        const auto analysis = runChild("analyse", stores);
        analyses.push_back(analysis.timing.ms);
        analyseGaps.push_back(analysis.timing.longestGapMs);
        trackingFound = analysis.trackingFound;
        coreAnalyses.push_back(runChild("core-analysis", stores).timing.ms);
    }

    std::printf("  %-40s %9s %9s %9s\n", "ms", "min", "median", "max");
    printSpread("Get Cookie Lists: click until shown", loads);
    printSpread("  its longest event-loop gap", loadGaps);
    printSpread("sqlite3, same queries (net)", queries);
    printSpread("Analyze cookies: click until shown", analyses);
    printSpread("  its longest event-loop gap", analyseGaps);
    printSpread("the same analysis in the core alone", coreAnalyses);
    const double ratio = spreadOf(loads).median / spreadOf(queries).median;
    const double longestGap = std::max(*std::max_element(loadGaps.begin(), loadGaps.end()),
                                       *std::max_element(analyseGaps.begin(), analyseGaps.end()));
    std::printf("  ratio of medians load / sqlite3: %.2f (goal: at most %.1f, %s)\n", ratio, kLoadRatioGoal,
                verdict(ratio <= kLoadRatioGoal));
    std::printf("  analysis until shown, median: %.0f ms (goal: at most %.0f, %s); tracking cookies %s\n",
                spreadOf(analyses).median, kAnalyseGoalMs, verdict(spreadOf(analyses).median <= kAnalyseGoalMs),
                trackingFound ? "found" : "none found");
    std::printf("  the window's part of it, difference of medians: %.0f ms\n",
                spreadOf(analyses).median - spreadOf(coreAnalyses).median);
    std::printf("  longest event-loop gap of any run: %.0f ms (goal: at most %.0f, %s)\n", longestGap, kGapGoalMs,
                verdict(longestGap <= kGapGoalMs));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::reportFailure("window_bench", [&] {
        if (argc == 5 && std::string(argv[1]) == kChildFlag) {
            const std::string phase = argv[2];
            return phase == "core-analysis" ? analyseInTheCore(argv[3], argv[4]) : showWindow(phase, argv[3], argv[4]);
        }
        cw::bench::BenchOptions defaults;
        defaults.cookies = 1000000;
        defaults.runs = 5;
        return compare(cw::bench::parseBenchOptions(argc, argv, {"--runs"}, defaults));
    });
}
