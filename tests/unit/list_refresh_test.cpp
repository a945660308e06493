/*
 * Tests refreshFilterList against a local reference service. Each test starts with a shipped list
 * of 10 host rules and a cached list dated the 5th, backdated eight days so that a refresh is due.
 * The tests check three things: a good download replaces the cached copy and is not fetched again,
 * every bad answer leaves the cached copy as it was, and an address that is not HTTPS is never
 * requested. The suite is skipped when the reference service is not built in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis/ListRefresh.h"
#include "analysis/TrackerLists.h"
#include "platform/CurlHttpClient.h"
#include "support/FileBytes.h"
#include "support/ReferenceService.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using test::ReferenceService;

// A list of n host rules dated day.
std::string listOf(int hosts, const std::string& day) {
    std::string list = "[Adblock Plus 1.1]\n! Title: EasyPrivacy\n! Last modified: " + day + " Dec 2025 10:00 UTC\n";
    // The hosts run from tracker0.example to tracker(n-1).example, so listOf(8, ...) ends with
    // tracker7.example, which the first test then looks up.
    for (int i = 0; i < hosts; ++i) list += "||tracker" + std::to_string(i) + ".example^\n";
    return list;
}

// The weekly refresh of one list from the reference service's HTTPS port, with the shipped copy
// holding 10 host rules and a cached copy from the 1st of December.
class ListRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
        service_ = std::make_unique<ReferenceService>();
        http_ = makeCurlHttpClient(HttpClientRole::UpdateDialog, service_->makeSettings());
        test::writeFile(shipped_.path() / "easyprivacy.txt", listOf(10, "01"));
        test::writeFile(cache_.path() / "easyprivacy.txt", kCached);
        // Old enough to be refreshed.
        std::filesystem::last_write_time(cache_.path() / "easyprivacy.txt",
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 8));
    }

    // The "over the size cap" case overrides these defaults with {100, 5000}, and the "stalled"
    // case lowers the second limit to 1000 while the service delays for 4000 ms.
    ListRefreshOutcome refresh(const TransferLimits& limits = {kListSizeCap, 5000}) {
        return refreshFilterList(*http_, service_->httpsBaseUrl() + "/lists/easyprivacy.txt", kEasyPrivacyFile,
                                 shipped_.path().string(), cache_.path().string(), {}, limits);
    }
    std::string cached() const { return test::readFileBytes(cache_ / "easyprivacy.txt"); }

    // Dated the 5th while the shipped copy is dated the 1st, so an equality with kCached shows
    // that the cache file itself was left untouched.
    const std::string kCached = listOf(10, "05");
    test::TempDir shipped_;
    test::TempDir cache_;
    std::unique_ptr<ReferenceService> service_;
    std::unique_ptr<HttpClient> http_;
};

TEST_F(ListRefreshTest, AGoodListReplacesTheCachedCopyAndIsNotFetchedAgainThatWeek) {
    const auto fresh = listOf(8, "16");
    service_->setTrackerList(fresh);
    EXPECT_TRUE(refresh().stored);
    EXPECT_EQ(cached(), fresh);
    // Loading through both folders finds a rule that only the downloaded list holds.
    EXPECT_TRUE(loadFilterList(shipped_.path().string(), cache_.path().string(), kEasyPrivacyFile)
                    .trackerEntry("tracker7.example"));
    // Not due yet, which is no failure.
    const auto again = refresh();
    EXPECT_FALSE(again.stored);
    EXPECT_EQ(again.failure, "");
    // A count of one shows that the second call, only a moment later, sent no request at all.
    EXPECT_EQ(service_->requestCount("/lists/easyprivacy.txt"), 1);
    // Nothing else is left in the cache: the download went through a file renamed into place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache_.path()), {}), 1);
}

TEST_F(ListRefreshTest, EveryBadAnswerKeepsTheCachedCopy) {
    struct Case {
        const char* what;
        std::string list;
        std::string fault;
        TransferLimits limits{kListSizeCap, 5000};
    };
    const Case cases[] = {
        {"too few host rules", listOf(4, "16"), ""},
        {"cut short", listOf(10, "16"), "kind=drop&path=/lists/easyprivacy.txt"},
        {"over the size cap", listOf(10, "16"), "", {100, 5000}},
        {"not found", "", ""},
        {"stalled", listOf(10, "16"), "kind=delay&ms=4000&path=/lists/easyprivacy.txt", {kListSizeCap, 1000}},
        {"an HTML page", listOf(10, "16"),
         "kind=body&path=/lists/easyprivacy.txt&text=" + ReferenceService::encode("<!DOCTYPE html><html>Hi</html>")},
    };
    for (const auto& c : cases) {
        // Clears the previous case's list and fault so that each case's answer stands alone.
        service_->reset();
        service_->setTrackerList(c.list);
        if (!c.fault.empty()) service_->setFault(c.fault);
        const auto outcome = refresh(c.limits);
        EXPECT_FALSE(outcome.stored) << c.what;
        EXPECT_NE(outcome.failure, "") << c.what;
        EXPECT_EQ(cached(), kCached) << c.what;
    }
}

TEST_F(ListRefreshTest, OnlyHttpsAddressesAreFetched) {
    service_->setTrackerList(listOf(10, "16"));
    // siteBaseUrl is used instead of httpsBaseUrl.
    EXPECT_FALSE(refreshFilterList(*http_, service_->siteBaseUrl() + "/lists/easyprivacy.txt", kEasyPrivacyFile,
                                   shipped_.path().string(), cache_.path().string(), {})
                     .stored);
    // "*" counts requests on every path, so a zero means nothing reached the service.
    EXPECT_EQ(service_->requestCount("*"), 0);
    EXPECT_EQ(cached(), kCached);
}

}  // namespace
}  // namespace cw
