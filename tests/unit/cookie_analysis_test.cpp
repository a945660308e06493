#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/CookieAnalysis.h"
#include "support/FakeHttpClient.h"
#include "support/TableRecords.h"

namespace cw {
namespace {

using test::FakeHttpClient;
using Clock = std::chrono::steady_clock;

const std::string kUrl = "https://127.0.0.1:18443/cookies/";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

std::string domainAt(std::size_t i) { return "d" + std::to_string(i) + ".test"; }

// An answer giving every domain from..to-1 the verdict.
std::string answerFor(std::size_t from, std::size_t to, int verdict) {
    std::string answer = kDeclaration + "<r>";
    for (auto i = from; i < to; ++i) answer += "<d u=\"" + domainAt(i) + "\" s=\"" + std::to_string(verdict) + "\"/>";
    return answer + "</r>";
}

// One analysis run over n domains "d<i>.test", one Firefox record each, on a thread of its own as
// the window runs it, with a fake client; a stop asked for from the test cancels it and ends its
// pauses at once.
struct AnalysisRun {
    CookieTable table;
    FakeHttpClient http;
    Settings config;
    std::vector<std::int32_t> progress;
    std::vector<Clock::time_point> progressTimes;
    std::function<void(std::int32_t)> onProgress = [](std::int32_t) {};
    std::stop_source stop;
    std::future<AnalysisResult> running;
    AnalysisResult result;

    explicit AnalysisRun(std::size_t n, int pauseMs = 0) {
        for (std::size_t i = 0; i < n; ++i)
            test::appendKey(table, FirefoxRowKey{static_cast<std::int64_t>(i + 1), "", domainAt(i), "n", "/"});
        config.analysisServiceUrl = kUrl;
        config.signaturePrefix = "CRUMBW";
        config.signatureSuffix = "WARDEN";
        config.analysisPauseMs = pauseMs;
    }

    void start() {
        running = std::async(std::launch::async, [this] { return analyseCookies(table, http, config, callbacks()); });
    }

    // Waits for the run's end; false if it did not end in time (a pause or request that ignores the stop).
    bool finish(std::chrono::seconds limit = std::chrono::seconds(60)) {
        if (running.wait_for(limit) != std::future_status::ready) return false;
        result = running.get();
        return true;
    }

    PhaseCallbacks callbacks() {
        return {[this](std::size_t done, std::size_t total) {
                    EXPECT_EQ(total, table.allRecords().size());
                    const auto index = static_cast<std::int32_t>(done);
                    progress.push_back(index);
                    progressTimes.push_back(Clock::now());
                    onProgress(index);
                },
                [this] { return stop.stop_requested(); },
                [this](std::chrono::milliseconds duration) {
                    std::mutex mutex;
                    std::condition_variable_any wake;
                    std::unique_lock lock(mutex);
                    wake.wait_for(lock, stop.get_token(), duration, [] { return false; });
                    return !stop.stop_requested();
                }};
    }

    std::vector<std::int32_t> severities() {
        std::vector<std::int32_t> result;
        for (const auto id : table.allRecords()) result.push_back(static_cast<std::int32_t>(table.record(id).severity));
        return result;
    }
};

std::vector<std::int32_t> sequence(std::int32_t count) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = i;
    return values;
}

struct BatchCase {
    std::size_t domains;
    std::vector<std::size_t> batchSizes;
    std::vector<std::string> signatures;  // computed apart, with the openssl command
};

class AnalysisBatchTest : public testing::TestWithParam<BatchCase> {};

// The whole run's requests, byte for byte: batches of 100 in list order, the line break after the
// declaration in the first document only, one progress step per domain.
TEST_P(AnalysisBatchTest, SendsOneSignedDocumentPerBatchOfAHundred) {
    const auto& c = GetParam();
    AnalysisRun run(c.domains);
    for (std::size_t b = 0; b < c.batchSizes.size(); ++b)
        run.http.script(FakeHttpClient::answer(kDeclaration + "<r/>"));
    run.start();
    ASSERT_TRUE(run.finish());

    const auto requests = run.http.requests();
    ASSERT_EQ(requests.size(), c.batchSizes.size());
    std::size_t next = 0;
    for (std::size_t b = 0; b < requests.size(); ++b) {
        std::string expected = kDeclaration + (b == 0 ? "\r\n" : "") + "<document>";
        for (std::size_t i = 0; i < c.batchSizes[b]; ++i) expected += "\r\n<d u=\"" + domainAt(next++) + "\" />";
        expected += "\r\n<h h=\"" + c.signatures[b] + "\" />\r\n</document>";
        EXPECT_EQ(requests[b].body, expected) << "request " << b;
        EXPECT_EQ(requests[b].url, kUrl);
        EXPECT_TRUE(requests[b].hadCancelCheck);
    }
    EXPECT_EQ(run.progress, sequence(static_cast<std::int32_t>(c.domains)));
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
    EXPECT_TRUE(run.result.failure.empty());
}

INSTANTIATE_TEST_SUITE_P(
    DomainCounts, AnalysisBatchTest,
    testing::Values(BatchCase{0, {}, {}}, BatchCase{1, {1}, {"7621E7C7BFD0C671351AE0EBC1688C94"}},
                    BatchCase{100, {100}, {"1415EA9928521C0C4F11A7543325BABF"}},
                    BatchCase{101, {100, 1}, {"1415EA9928521C0C4F11A7543325BABF", "F75440F850900F0CED2E908853DAB5C0"}},
                    BatchCase{250,
                              {100, 100, 50},
                              {"1415EA9928521C0C4F11A7543325BABF", "3CF7E99DA0F4FAC4F9E6CD7777605D9B",
                               "FB238D9677D2DA811FDA6F7E44D84BA6"}}),
    [](const auto& info) { return std::to_string(info.param.domains) + "Domains"; });

TEST(CookieAnalysis, PausesAfterEachRequestAndAppliesTheAnswerBeforeTheNextDomain) {
    constexpr int kPauseMs = 30;
    AnalysisRun run(250, kPauseMs);
    run.http.script(FakeHttpClient::answer(answerFor(0, 100, 2)));
    run.http.script(FakeHttpClient::answer(answerFor(100, 200, 1)));
    run.http.script(FakeHttpClient::answer(answerFor(200, 250, 2)));
    std::vector<std::int32_t> trackingSeen;
    run.onProgress = [&](std::int32_t index) {
        if (index % 100 == 0) trackingSeen.push_back(static_cast<std::int32_t>(run.table.trackingRecords().size()));
    };
    run.start();
    ASSERT_TRUE(run.finish());

    EXPECT_EQ(trackingSeen, (std::vector<std::int32_t>{0, 100, 100}));
    const auto requests = run.http.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t b = 0; b < 2; ++b)
        EXPECT_GE(run.progressTimes[(b + 1) * 100] - requests[b].at, std::chrono::milliseconds(kPauseMs));
    EXPECT_EQ(run.result.trackingCount, 150);
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
}

TEST(CookieAnalysis, FailureOfTheSecondOfThreeRequestsKeepsTheFirstBatchAndTellsWhy) {
    AnalysisRun run(250);
    std::string first = kDeclaration + "<r>";
    for (std::size_t i = 0; i < 100; ++i) first += "<d u=\"" + domainAt(i) + "\" s=\"" + (i % 2 ? "1" : "2") + "\"/>";
    run.http.script(FakeHttpClient::answer(first + "</r>"));
    run.http.script(FakeHttpClient::fail("HTTP/1.1 500 Internal Server Error"));
    run.start();
    ASSERT_TRUE(run.finish());

    EXPECT_EQ(run.http.requests().size(), 2u);
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Failed);
    EXPECT_EQ(run.result.failure, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(run.progress, sequence(200));

    std::vector<std::int32_t> expected(250, -1);
    for (std::size_t i = 0; i < 100; ++i) expected[i] = i % 2 ? 1 : 2;
    EXPECT_EQ(run.severities(), expected);
    EXPECT_EQ(run.result.trackingCount, 50);
}

struct FailureCase {
    const char* name;
    FakeHttpClient::Reply reply;
    std::string messagePart;
};

class AnalysisFirstRequestFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AnalysisFirstRequestFailure, TellsWhyAndChangesNothing) {
    AnalysisRun run(150);
    run.http.script(GetParam().reply);
    run.start();
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.http.requests().size(), 1u);
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Failed);
    EXPECT_NE(run.result.failure.find(GetParam().messagePart), std::string::npos) << run.result.failure;
    EXPECT_EQ(run.severities(), std::vector<std::int32_t>(150, -1));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AnalysisFirstRequestFailure,
    testing::Values(FailureCase{"Unreachable", FakeHttpClient::fail("Could not connect to 127.0.0.1 port 18443"),
                                "Could not connect to 127.0.0.1 port 18443"},
                    FailureCase{"NotXml", FakeHttpClient::answer("Service unavailable"), "not well-formed XML"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CookieAnalysis, ErrorOfTheProgressStepEndsTheRunAndTellsIt) {
    AnalysisRun run(10);
    run.onProgress = [](std::int32_t index) {
        if (index == 3) throw std::runtime_error("progress failed");
    };
    run.start();
    ASSERT_TRUE(run.finish());
    EXPECT_TRUE(run.http.requests().empty());
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Failed);
    EXPECT_EQ(run.result.failure, "progress failed");
}

// Closing the window: the run ends at its next safe point, cancelled, without applying the answer
// it was waiting on.
TEST(CookieAnalysisStop, StopDuringThePauseEndsAtOnceAndAppliesNothing) {
    AnalysisRun run(150, 10 * 60 * 1000);
    run.http.script(FakeHttpClient::answer(answerFor(0, 100, 2)));
    run.start();
    ASSERT_TRUE(run.http.waitForRequests(1));
    run.stop.request_stop();
    ASSERT_TRUE(run.finish()) << "the pause did not end on the stop request";
    EXPECT_EQ(run.http.requests().size(), 1u);
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Cancelled);
    EXPECT_EQ(run.severities(), std::vector<std::int32_t>(150, -1));
    EXPECT_EQ(run.result.trackingCount, 0);
}

// A request abandoned because of the stop is no failure to tell.
TEST(CookieAnalysisStop, StopDuringARequestAbandonsItAsCancelled) {
    AnalysisRun run(150);
    run.http.script(FakeHttpClient::hang());
    run.start();
    ASSERT_TRUE(run.http.waitForRequests(1));
    run.stop.request_stop();
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Cancelled);
}

TEST(CookieAnalysisStop, StopBetweenDomainsEndsBeforeTheNextOne) {
    AnalysisRun run(150);
    run.onProgress = [&](std::int32_t index) {
        if (index == 5) run.stop.request_stop();
    };
    run.start();
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.progress, sequence(6));
    EXPECT_TRUE(run.http.requests().empty());
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Cancelled);
}

}  // namespace
}  // namespace cw
