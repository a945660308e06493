#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "analysis/AnalysisWorker.h"
#include "support/FakeHttpClient.h"
#include "support/FakeMainThread.h"
#include "support/ScriptedMessageBoxes.h"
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

// One analysis run over n domains "d<i>.test", one Firefox record each, with fakes around it.
struct AnalysisRun {
    CookieTable table;
    std::int32_t trackingCount = 0;  // as the finish step was told
    FakeHttpClient http;
    test::FakeMainThread main;
    test::ScriptedMessageBoxes boxes;
    Settings config;
    std::vector<std::int32_t> progress;
    std::vector<Clock::time_point> progressTimes;
    int finished = 0;
    std::size_t boxesBeforeFinish = 0;
    std::function<void(std::int32_t)> onProgress = [](std::int32_t) {};
    std::unique_ptr<AnalysisWorker> worker;

    explicit AnalysisRun(std::size_t n, int pauseMs = 0) {
        for (std::size_t i = 0; i < n; ++i)
            test::appendKey(table, FirefoxRowKey{static_cast<std::int64_t>(i + 1), "", domainAt(i), "n", "/"});
        config.analysisServiceUrl = kUrl;
        config.signaturePrefix = "CRUMBW";
        config.signatureSuffix = "WARDEN";
        config.analysisPauseMs = pauseMs;
    }

    void start() {
        worker = std::make_unique<AnalysisWorker>(AnalysisContext{table, http, main, boxes, config,
                                                                  [this](std::size_t done, std::size_t total) {
                                                                      EXPECT_EQ(total, table.allRecords().size());
                                                                      const auto index =
                                                                          static_cast<std::int32_t>(done);
                                                                      progress.push_back(index);
                                                                      progressTimes.push_back(Clock::now());
                                                                      onProgress(index);
                                                                  },
                                                                  [this](const AnalysisResult& result) {
                                                                      ++finished;
                                                                      trackingCount = result.trackingCount;
                                                                      boxesBeforeFinish = boxes.shownBoxes().size();
                                                                  }});
        worker->start();
    }

    // Joins the worker; false if it did not end in time (a pause or request that ignores the stop).
    bool join(std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto joined = std::async(std::launch::async, [this] { worker->join(); });
        return joined.wait_for(limit) == std::future_status::ready;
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
// declaration in the first document only, one progress step per domain, the finish step last.
TEST_P(AnalysisBatchTest, SendsOneSignedDocumentPerBatchOfAHundred) {
    const auto& c = GetParam();
    AnalysisRun run(c.domains);
    for (std::size_t b = 0; b < c.batchSizes.size(); ++b)
        run.http.script(FakeHttpClient::answer(kDeclaration + "<r/>"));
    run.start();
    ASSERT_TRUE(run.join());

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
    EXPECT_EQ(run.finished, 1);
    EXPECT_EQ(run.main.steps(), static_cast<int>(c.domains) + 1);
    EXPECT_TRUE(run.boxes.shownBoxes().empty());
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

TEST(AnalysisWorker, PausesAfterEachRequestAndAppliesTheAnswerBeforeTheNextDomain) {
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
    ASSERT_TRUE(run.join());

    EXPECT_EQ(trackingSeen, (std::vector<std::int32_t>{0, 100, 100}));
    const auto requests = run.http.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t b = 0; b < 2; ++b)
        EXPECT_GE(run.progressTimes[(b + 1) * 100] - requests[b].at, std::chrono::milliseconds(kPauseMs));
    EXPECT_EQ(run.trackingCount, 150);
    EXPECT_EQ(run.finished, 1);
}

TEST(AnalysisWorker, FailureOfTheSecondOfThreeRequestsKeepsTheFirstBatchAndFinishes) {
    AnalysisRun run(250);
    std::string first = kDeclaration + "<r>";
    for (std::size_t i = 0; i < 100; ++i) first += "<d u=\"" + domainAt(i) + "\" s=\"" + (i % 2 ? "1" : "2") + "\"/>";
    run.http.script(FakeHttpClient::answer(first + "</r>"));
    run.http.script(FakeHttpClient::fail("HTTP/1.1 500 Internal Server Error"));
    run.start();
    ASSERT_TRUE(run.join());

    EXPECT_EQ(run.http.requests().size(), 2u);
    const auto boxes = run.boxes.shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(run.finished, 1);
    EXPECT_EQ(run.boxesBeforeFinish, 1u) << "the box is closed before the finish step runs";
    EXPECT_EQ(run.progress, sequence(200));

    std::vector<std::int32_t> expected(250, -1);
    for (std::size_t i = 0; i < 100; ++i) expected[i] = i % 2 ? 1 : 2;
    EXPECT_EQ(run.severities(), expected);
    EXPECT_EQ(run.trackingCount, 50);
}

struct FailureCase {
    const char* name;
    FakeHttpClient::Reply reply;
    std::string messagePart;
};

class AnalysisFirstRequestFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AnalysisFirstRequestFailure, ShowsTheMessageChangesNothingAndFinishes) {
    AnalysisRun run(150);
    run.http.script(GetParam().reply);
    run.start();
    ASSERT_TRUE(run.join());
    EXPECT_EQ(run.http.requests().size(), 1u);
    const auto boxes = run.boxes.shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(GetParam().messagePart), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(run.severities(), std::vector<std::int32_t>(150, -1));
    EXPECT_EQ(run.finished, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AnalysisFirstRequestFailure,
    testing::Values(FailureCase{"Unreachable", FakeHttpClient::fail("Could not connect to 127.0.0.1 port 18443"),
                                "Could not connect to 127.0.0.1 port 18443"},
                    FailureCase{"NotXml", FakeHttpClient::answer("Service unavailable"), "not well-formed XML"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisWorker, ErrorOfTheProgressStepEndsTheRunWithABox) {
    AnalysisRun run(10);
    run.onProgress = [](std::int32_t index) {
        if (index == 3) throw std::runtime_error("progress failed");
    };
    run.start();
    ASSERT_TRUE(run.join());
    EXPECT_TRUE(run.http.requests().empty());
    ASSERT_EQ(run.boxes.shownBoxes().size(), 1u);
    EXPECT_EQ(run.boxes.shownBoxes()[0].text, "progress failed");
    EXPECT_EQ(run.finished, 1);
}

// Closing the window: the worker ends at its next safe point without a box, without the finish
// step, and without applying the answer it was waiting on.
TEST(AnalysisWorkerStop, StopDuringThePauseEndsAtOnceAndAppliesNothing) {
    AnalysisRun run(150, 10 * 60 * 1000);
    run.http.script(FakeHttpClient::answer(answerFor(0, 100, 2)));
    run.start();
    ASSERT_TRUE(run.http.waitForRequests(1));
    run.worker->requestStop();
    ASSERT_TRUE(run.join()) << "the pause did not end on the stop request";
    EXPECT_EQ(run.http.requests().size(), 1u);
    EXPECT_EQ(run.finished, 0);
    EXPECT_TRUE(run.boxes.shownBoxes().empty());
    EXPECT_EQ(run.severities(), std::vector<std::int32_t>(150, -1));
    EXPECT_EQ(run.trackingCount, 0);
}

TEST(AnalysisWorkerStop, StopDuringARequestAbandonsItQuietly) {
    AnalysisRun run(150);
    run.http.script(FakeHttpClient::hang());
    run.start();
    ASSERT_TRUE(run.http.waitForRequests(1));
    run.worker->requestStop();
    ASSERT_TRUE(run.join());
    EXPECT_EQ(run.finished, 0);
    EXPECT_TRUE(run.boxes.shownBoxes().empty());
}

TEST(AnalysisWorkerStop, MainThreadGoneEndsTheRunQuietly) {
    AnalysisRun run(150);
    run.onProgress = [&](std::int32_t index) {
        if (index == 5) run.main.shutdown();
    };
    run.start();
    ASSERT_TRUE(run.join());
    EXPECT_EQ(run.progress, sequence(6));
    EXPECT_TRUE(run.http.requests().empty());
    EXPECT_EQ(run.finished, 0);
    EXPECT_TRUE(run.boxes.shownBoxes().empty());
}

}  // namespace
}  // namespace cw
