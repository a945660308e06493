// The view switch of the browser tabs on 100,000 records (show one browser, count the view),
// side by side with a bare scan of a std::vector holding the same records.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "inventory/CookieRecords.h"
#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 100000;
constexpr int kRounds = 50;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    cw::CookieTable table;
    cw::DomainList domains;
    std::vector<cw::CookieRecord> bare;
    bare.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const std::string host = ".site" + std::to_string(i % 20000) + ".test";
        const auto browser = static_cast<cw::Browser>(i % 3);
        const std::int64_t number = 13380000000000000LL + i;
        const std::string name = "cookie" + std::to_string(i % 7);
        const cw::StoreKey key =
            browser == cw::Browser::Chrome    ? cw::StoreKey(cw::ChromeRowKey{number, host, name, "/"})
            : browser == cw::Browser::Firefox ? cw::StoreKey(cw::FirefoxRowKey{.id = number})
                                              : cw::StoreKey(cw::IeFileKey{std::to_string(number)});
        cw::appendCookieRecord(table, domains, name, host, "/", key);
        bare.push_back(
            {std::to_string(number), name, cw::normalizeCookieDomain(host), "/", cw::Severity::NotAnalysed, "", key});
    }
    table.showBrowser(cw::Browser::InternetExplorer);

    const cw::Browser browsers[] = {cw::Browser::InternetExplorer, cw::Browser::Chrome, cw::Browser::Firefox};
    std::vector<double> tableTimes;
    std::vector<double> bareTimes;
    std::size_t checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        const cw::Browser browser = browsers[round % 3];
        auto start = Clock::now();
        table.showBrowser(browser);
        checksum += table.shownCount();
        tableTimes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());

        start = Clock::now();
        std::size_t count = 0;
        for (const auto& record : bare) count += record.browser() == browser;
        checksum -= count;
        bareTimes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (checksum != 0) {
        std::printf("the view and the bare scan disagree\n");
        return 1;
    }
    const double viewUs = median(tableTimes);
    const double bareUs = median(bareTimes);
    std::printf("view switch on %d records, median of %d rounds\n", kRecords, kRounds);
    std::printf("  cookie table (show + count):   %8.1f us\n", viewUs);
    std::printf("  bare std::vector scan:         %8.1f us\n", bareUs);
    std::printf("  ratio: %.2f (goal: at most 2)\n", viewUs / bareUs);
    return 0;
}
