// Times switching the grid between browsers on realistic stores after analysis: the cookie table's
// view against the same view built from bare code arrays, and the whole switch through the Qt
// model to the repainted grid.
// Usage: view_switch_bench [--cookies N] [--dir FOLDER]

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/CookieTableModel.h"
#include "gui/SeverityDelegate.h"
#include "inventory/CookieLoad.h"
#include "inventory/CookieTable.h"
#include "support/BenchFolder.h"
#include "support/BenchOptions.h"
#include "support/RealisticStores.h"
#include "support/ReportFailure.h"
#include "support/Spread.h"

namespace {

using Clock = std::chrono::steady_clock;
using cw::bench::msSince;
using cw::bench::spreadOf;

constexpr int kSwitches = 30;
constexpr std::array kBrowsers = {cw::Browser::Chrome, cw::Browser::Firefox, cw::Browser::InternetExplorer};
// Severity ranks in the grid's order: tracking first.
constexpr std::uint8_t kTrackingRank = 0;
constexpr std::uint8_t kSafeRank = 1;
constexpr std::size_t kRanks = 2;

// The records' codes as bare arrays, one entry per record number.
struct Codes {
    std::vector<std::uint8_t> browser;
    std::vector<std::uint8_t> rank;
};

// The like-for-like view: the browser's record numbers, tracking first, each rank in record order
// (a counting sort: one pass to count, one to place).
void bareView(const Codes& codes, cw::Browser browser, std::vector<std::uint32_t>& view) {
    const auto wanted = static_cast<std::uint8_t>(browser);
    std::array<std::size_t, kRanks> next{};
    for (std::size_t i = 0; i < codes.browser.size(); ++i)
        if (codes.browser[i] == wanted) ++next[codes.rank[i]];
    const std::size_t total = next[0] + next[1];
    next[1] = next[0];
    next[0] = 0;
    view.resize(total);
    for (std::size_t i = 0; i < codes.browser.size(); ++i)
        if (codes.browser[i] == wanted) view[next[codes.rank[i]]++] = static_cast<std::uint32_t>(i);
}

// Loads the stores and shows a browser as the window does, gives every third record a tracking
// verdict and the others a safe one, and orders the view by severity, as the analysis leaves the
// table. The loaders read the Firefox store first, so the first records are Firefox's.
Codes loadAnalysed(cw::CookieTable& table, const cw::bench::RealisticStores& stores) {
    cw::bench::addRealisticStores(table, stores);
    cw::readCookies(table, "", {});
    // The window shows a browser's cookies as soon as they are loaded.
    table.showBrowser(cw::Browser::Chrome);
    table.shownCount();
    const auto records = table.allRecords();
    Codes codes;
    codes.browser.resize(records.size());
    codes.rank.resize(records.size());
    for (std::size_t position = 0; position < records.size(); ++position) {
        const cw::RecordId id = records[position];
        if (id >= records.size()) throw std::runtime_error("record ids are not the numbers 0 to N-1");
        const bool tracking = position % 3 == 0;
        table.setVerdict(id, tracking ? cw::Severity::Tracking : cw::Severity::Safe, tracking ? "Tracking" : "Safe");
        codes.rank[id] = tracking ? kTrackingRank : kSafeRank;
        codes.browser[id] =
            static_cast<std::uint8_t>(position < stores.firefoxCookies ? cw::Browser::Firefox : cw::Browser::Chrome);
    }
    table.sortBySeverity();
    return codes;
}

void printSpread(const char* label, const std::vector<double>& ms) {
    const auto spread = spreadOf(ms);
    std::printf("  %-38s %9.3f %9.3f %9.3f\n", label, spread.min, spread.median, spread.max);
}

// The grid as the window sets it up: four fixed columns, no row titles, 17-pixel rows, rows painted
// in their severity's colours.
void setUpLikeTheWindow(QTableView& view) {
    view.resize(590, 330);
    view.setShowGrid(false);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(17);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int widths[] = {136, 103, 165, 182};
    for (int column = 0; column < 4; ++column) view.setColumnWidth(column, widths[column]);
}

int run(int argc, char** argv) {
    const auto options = cw::bench::parseBenchOptions(argc, argv, {});
    const cw::bench::BenchFolder folder(options.dir);
    const auto stores = cw::bench::realisticStores(folder.path(), options.cookies);
    cw::CookieTable table;
    const Codes codes = loadAnalysed(table, stores);
    if (codes.browser.size() != options.cookies) throw std::runtime_error("the load missed records");

    std::vector<double> tableMs, bareMs;
    std::vector<std::uint32_t> view;
    view.reserve(codes.browser.size());
    // The first switch after the verdicts orders the views; the ones after it only pick one.
    auto firstStart = Clock::now();
    table.showBrowser(cw::Browser::Chrome);
    const std::size_t firstShown = table.shownCount();
    const double firstMs = msSince(firstStart);
    firstStart = Clock::now();
    bareView(codes, cw::Browser::Chrome, view);
    const double firstBareMs = msSince(firstStart);
    if (view.size() != firstShown) throw std::runtime_error("the table's view and the bare view differ in size");
    for (int round = -3; round < kSwitches; ++round) {  // the first cycle warms up and is not counted
        const cw::Browser browser = kBrowsers[static_cast<std::size_t>(round + 3) % kBrowsers.size()];
        auto start = Clock::now();
        table.showBrowser(browser);
        const std::size_t shown = table.shownCount();
        const double tableTime = msSince(start);
        start = Clock::now();
        bareView(codes, browser, view);
        const double bareTime = msSince(start);
        if (view.size() != shown) throw std::runtime_error("the table's view and the bare view differ in size");
        if (round < 0) continue;
        tableMs.push_back(tableTime);
        bareMs.push_back(bareTime);
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    cw::CookieTableModel model(table);
    QTableView grid;
    grid.setModel(&model);
    grid.setItemDelegate(new cw::SeverityDelegate(&grid));
    setUpLikeTheWindow(grid);
    grid.show();
    QApplication::processEvents();
    std::vector<double> gridMs, queuedMs;
    for (int round = -3; round < kSwitches; ++round) {
        const cw::Browser browser = kBrowsers[static_cast<std::size_t>(round + 3) % kBrowsers.size()];
        auto start = Clock::now();
        table.showBrowser(browser);
        model.refresh();
        grid.repaint();
        const double gridTime = msSince(start);
        start = Clock::now();
        QApplication::processEvents();
        const double queuedTime = msSince(start);
        if (static_cast<std::size_t>(model.rowCount()) != table.shownCount())
            throw std::runtime_error("the model shows another row count than the table");
        if (round < 0) continue;
        gridMs.push_back(gridTime);
        queuedMs.push_back(queuedTime);
    }

    std::printf("view_switch_bench: %zu cookies (%zu Firefox, %zu Chrome), a third tracking, %d switches\n",
                options.cookies, stores.firefoxCookies, stores.chromeCookies, kSwitches);
    std::printf("  %-38s %9s %9s %9s\n", "ms per switch", "min", "median", "max");
    printSpread("cookie table: show browser + count", tableMs);
    printSpread("bare arrays: browser's view by severity", bareMs);
    // A later switch only picks a view the table already holds, so the ratio of medians stays near
    // zero; the first switch after the verdicts builds views as the bare arrays do.
    std::printf("  ratio of medians table / bare: %.2f\n", spreadOf(tableMs).median / spreadOf(bareMs).median);
    std::printf(
        "  first switch after the verdicts: %.3f ms, ordering every browser's view, against %.3f ms for\n"
        "  one browser's view from the bare arrays (ratio %.2f; goal: at most 2)\n",
        firstMs, firstBareMs, firstMs / firstBareMs);
    printSpread("grid: show + model reset + repaint", gridMs);
    printSpread("events left queued after the repaint", queuedMs);
    std::printf("  goal for the grid: at most 16 ms at 1M cookies\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::reportFailure("view_switch_bench", [&] { return run(argc, argv); });
}
