// Times the analysis by the tracker lists: reading the shipped lists and a profile's history of
// 100,000 visits (what the click waits for before the first verdict), then judging every domain
// of N cookies, five a domain, one domain in ten named by a list, in the worker's batches of 100.
// The cookies bear the names a real user's do, a fifth of them on the cookie name list.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/TrackerListSource.h"
#include "support/BenchOptions.h"
#include "support/BrowserHistories.h"
#include "support/TableRecords.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr std::size_t kVisits = 100000;
constexpr std::size_t kCookiesPerDomain = 5;
// Hosts the shipped lists name, as the cookies of a tenth of the domains have them.
const char* const kListed[] = {"ib.adnxs.com", "sb.scorecardresearch.com", "stats.g.doubleclick.net",
                               "www.google-analytics.com", "dis.criteo.com", "accounts.google.com"};

// Names as a profile's cookies have them: analytics and advertising names the list holds, sign-ins
// and preferences it must leave, and sites' own names.
const char* const kNames[] = {"_ga", "sessionid", "NID", "_hjSessionUser_1234567", "csrftoken", "pref", "uid",
                              "_fbp", "__cf_bm", "PHPSESSID", "lang", "_gid", "cookie_test", "visitor_id",
                              "_pk_id.1.1fff", "AEC", "mp_0123456789abcdef_mixpanel", "theme", "_gcl_au", "tz"};

}  // namespace

int main(int argc, char** argv) try {
    const auto options = cw::bench::parseBenchOptions(argc, argv, {"--cookies", "--dir"});
    cw::test::TempDir dir;
    const auto profile = dir.path() / "Default";
    std::filesystem::create_directories(profile);
    std::vector<cw::test::ChromiumVisit> visits;
    visits.reserve(kVisits);
    for (std::size_t i = 0; i < kVisits; ++i)
        visits.push_back({"https://www.site" + std::to_string(i % 5000) + ".example/page" + std::to_string(i)});
    cw::test::createChromiumHistory((profile / "History").string(), visits);

    // The table is made anew for each run: a verdict once given changes what the next run writes.
    const auto makeTable = [&](cw::CookieTable& table) {
        const auto store =
            table.addStore({cw::StoreFormat::Chromium, "Chromium", "Default", (profile / "Cookies").string()});
        for (std::size_t i = 0; i < options.cookies; ++i) {
            const auto domain = i / kCookiesPerDomain;
            const std::string host = domain % 10 == 0 ? "d" + std::to_string(domain) + "." + kListed[domain / 10 % 6]
                                                      : "d" + std::to_string(domain) + ".cookie-site.example";
            cw::test::appendKey(
                table, cw::ChromeRowKey{static_cast<std::int64_t>(i + 1), host, kNames[i % std::size(kNames)], "/", ""},
                store);
        }
    };
    // Judges every domain in the worker's batches; the ms it took and the records marked tracking.
    const auto judgeAll = [&](cw::TrackerLists lists) {
        cw::CookieTable table;
        makeTable(table);
        cw::DomainList domains;
        table.listDomains(domains);
        const auto entries = domains.entries();
        cw::TrackerListSource source(std::move(lists), table.stores());
        const cw::PhaseCallbacks callbacks;
        std::int32_t tracking = 0;
        const auto judgeStart = Clock::now();
        for (std::size_t at = 0; at < entries.size(); at += 100) {
            const auto count = std::min<std::size_t>(100, entries.size() - at);
            source.judge(std::span(entries).subspan(at, count), table, tracking, callbacks);
        }
        return std::tuple{msSince(judgeStart), tracking, entries.size()};
    };

    const auto readyStart = Clock::now();
    auto lists = cw::loadTrackerLists(CW_TRACKER_LISTS_DIR, "");
    const auto history =
        cw::readProfileHistory({cw::StoreFormat::Chromium, "Chromium", "Default", (profile / "Cookies").string()});
    const double readyMs = msSince(readyStart);

    auto withoutNames = lists;
    withoutNames.cookieNames = {};
    const auto [judgeMs, tracking, domainCount] = judgeAll(std::move(lists));
    const auto [domainRulesMs, domainTracking, unused] = judgeAll(std::move(withoutNames));

    std::printf("verdict_bench: %zu cookies, %zu domains, %d tracking (%d by the domain rules alone)\n",
                options.cookies, domainCount, tracking, domainTracking);
    std::printf("  lists and a history of %zu visits (%zu sites) ready: %.0f ms (goal: at most 300)\n", kVisits,
                history.sites.size(), readyMs);
    std::printf("  every domain judged, history read on first need: %.0f ms (goal at 1M: at most 1000)\n", judgeMs);
    std::printf("  the same by the domain rules alone, without the cookie names: %.0f ms\n", domainRulesMs);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "verdict_bench: %s\n", error.what());
    return 1;
}
