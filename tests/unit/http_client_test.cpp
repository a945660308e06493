#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <thread>

#include "platform/CurlHttpClient.h"
#include "support/LoopbackPort.h"
#include "support/MisbehavingSite.h"
#include "support/ReferenceService.h"

namespace cw {
namespace {

using test::ReferenceService;
using test::ReferenceServiceOptions;

testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "'" << text << "' lacks '" << part << "'";
}

constexpr char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n<d u=\"tracker.test\" />\r\n<d u=\"safe.test\" />"
    "\r\n<d u=\"other.test\" />\r\n<h h=\"35DC8128F74F7419BD6044C06D4A3368\" />\r\n</document>";
constexpr char kVerdicts[] = "tracker.test 2\nsafe.test 1\n";
constexpr char kAnswer[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><c u=\"tracker.test\" s=\"2\"/><c u=\"safe.test\" s=\"1\"/>"
    "<c u=\"other.test\" s=\"0\"/></result>";

ReferenceServiceOptions options(ReferenceServiceOptions::Certificate certificate = {}) {
    ReferenceServiceOptions o;
    o.certificate = certificate;
    o.verdicts = kVerdicts;
    o.prefix = "ABCDEF";
    o.suffix = "UVWXYZ";
    return o;
}

using test::LoopbackPort;

// Takes one connection, keeps the request's raw bytes and answers a short 200.
std::string captureOneRequest(const LoopbackPort& port) {
    int connection = accept(port.fd(), nullptr, nullptr);
    std::string bytes;
    char buffer[4096];
    std::size_t bodyStart = std::string::npos;
    std::size_t wanted = 0;
    while (bodyStart == std::string::npos || bytes.size() < bodyStart + wanted) {
        ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bodyStart == std::string::npos && bytes.find("\r\n\r\n") != std::string::npos) {
            bodyStart = bytes.find("\r\n\r\n") + 4;
            std::size_t at = bytes.find("Content-Length: ");
            if (at != std::string::npos && at < bodyStart) wanted = std::stoul(bytes.substr(at + 16));
        }
    }
    const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    (void)!write(connection, reply, sizeof reply - 1);
    close(connection);
    return bytes;
}

std::unique_ptr<HttpClient> makeClient(const std::string& extraCa, HttpClientRole role = HttpClientRole::MainWindow) {
    HttpClientConfig config;
    config.role = role;
    config.extraCaFile = extraCa;
    return makeCurlHttpClient(config);
}

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
        service_ = std::make_unique<ReferenceService>(options());
        client_ = makeClient(service_->caFile());
    }

    std::string site(const std::string& path) const { return service_->siteBaseUrl() + path; }

    std::unique_ptr<ReferenceService> service_;
    std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, GetReturnsTheWholeBodyUntouched) {
    service_->setVersionBody(" 1.0.0.0\r\n");
    EXPECT_EQ(client_->get(site("/downloads/version.php")), " 1.0.0.0\r\n");
    service_->setVersionBody("");
    EXPECT_EQ(client_->get(site("/downloads/version.php")), "");
}

TEST_F(HttpClientTest, PostSendsTheDocumentByteExactOverHttp10AndReturnsTheAnswer) {
    EXPECT_EQ(client_->post(service_->analysisServiceUrl(), kDocument), kAnswer);
    auto request = service_->lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->version, "HTTP/1.0");
    EXPECT_EQ(request->body, kDocument);
    EXPECT_EQ(request->header("Content-Length"), std::to_string(sizeof kDocument - 1));
    EXPECT_EQ(request->header("Expect"), std::nullopt);
}

struct HeaderCase {
    HttpClientRole role;
    std::optional<std::string> contentType;
    std::optional<std::string> acceptCharset;
};

class HttpClientHeaderTest : public HttpClientTest, public testing::WithParamInterface<HeaderCase> {};

// The service sees values with the blank after the colon removed; the raw test below checks the wire.
TEST_P(HttpClientHeaderTest, EachClientSendsItsHeadersOnGetOverHttp11) {
    auto client = makeClient(service_->caFile(), GetParam().role);
    client->get(site("/help/"));
    auto request = service_->lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->version, "HTTP/1.1");
    EXPECT_EQ(request->header("Accept"), "text/html, */*");
    EXPECT_EQ(request->header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request->header("Content-Type"), GetParam().contentType);
    EXPECT_EQ(request->header("Accept-Charset"), GetParam().acceptCharset);
    EXPECT_EQ(request->header("Accept-Encoding"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Roles, HttpClientHeaderTest,
                         testing::Values(HeaderCase{HttpClientRole::MainWindow, "'application/x-www-form-urlencoded'",
                                                    "'utf-8'"},
                                         HeaderCase{HttpClientRole::UpdateDialog, std::nullopt, std::nullopt}));

TEST(HttpClientWireTest, MainClientPostCarriesItsHeaderLinesExactly) {
    LoopbackPort port(LoopbackPort::Mode::Silent);
    std::string received;
    std::thread server([&] { received = captureOneRequest(port); });
    std::string answer =
        makeClient("")->post("http://127.0.0.1:" + std::to_string(port.port()) + "/cookies/", "a\r\nb");
    server.join();
    EXPECT_EQ(answer, "ok");
    EXPECT_TRUE(received.starts_with("POST /cookies/ HTTP/1.0\r\n")) << received;
    EXPECT_TRUE(contains(received, "\r\nContent-Type: 'application/x-www-form-urlencoded'\r\n"));
    EXPECT_TRUE(contains(received, "\r\nAccept-Charset:  'utf-8'\r\n"));
    EXPECT_TRUE(contains(received, "\r\nAccept: text/html, */*\r\n"));
    EXPECT_TRUE(contains(received, "\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
    EXPECT_TRUE(received.ends_with("\r\n\r\na\r\nb")) << received;
}

struct StatusCase {
    const char* name;
    const char* fault;
    const char* message;
};

class HttpClientStatusTest : public HttpClientTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(HttpClientStatusTest, EveryOperationFailsWithTheStatusLineAndFollowsNothing) {
    std::string fault = std::string(GetParam().fault) + "&count=0";
    service_->setFault(fault);
    service_->setInstaller("installer bytes");

    auto expectFailure = [&](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const HttpError& e) {
            EXPECT_STREQ(e.what(), GetParam().message);
        }
    };
    expectFailure([&] { client_->get(site("/downloads/version.php")); });
    std::ostringstream file;
    expectFailure([&] { client_->get(site("/downloads/Crumbwarden.exe"), file, {}); });
    EXPECT_EQ(file.str(), "");
    expectFailure([&] { client_->post(service_->analysisServiceUrl(), kDocument); });
    EXPECT_EQ(service_->requestCount("/help/"), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, HttpClientStatusTest,
                         testing::Values(StatusCase{"NotFound", "kind=status&code=404", "HTTP/1.1 404 Not Found"},
                                         StatusCase{"ServerError", "kind=status&code=500",
                                                    "HTTP/1.1 500 Internal Server Error"},
                                         StatusCase{"Redirect", "kind=redirect&location=/help/", "HTTP/1.1 302 Found"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ServerCookiesGoBackOnLaterRequestsOfTheSameClientOnly) {
    service_->setFault("kind=header&path=/help/&name=Set-Cookie&value=" + ReferenceService::encode("visit=42; Path=/"));
    client_->get(site("/help/"));
    client_->get(site("/support/"));
    EXPECT_EQ(service_->lastRequest()->header("Cookie"), "visit=42");

    makeClient(service_->caFile())->get(site("/support/"));
    EXPECT_EQ(service_->lastRequest()->header("Cookie"), std::nullopt);
}

TEST_F(HttpClientTest, DownloadReportsTheTotalFirstThenGrowingProgress) {
    std::string installer(300'000, '\0');
    for (std::size_t i = 0; i < installer.size(); ++i) installer[i] = static_cast<char>(i * 7919 % 251);
    service_->setInstaller(installer);

    std::vector<std::pair<char, std::int64_t>> events;
    HttpProgress progress{[&](std::int64_t total) { events.emplace_back('B', total); },
                          [&](std::int64_t soFar) { events.emplace_back('W', soFar); }};
    std::ostringstream file;
    client_->get(site("/downloads/Crumbwarden.exe"), file, progress);

    EXPECT_EQ(file.str(), installer);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), std::make_pair('B', std::int64_t{300'000}));
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(events[i].first, 'W');
        if (i > 1) {
            EXPECT_GT(events[i].second, events[i - 1].second);
        }
    }
    EXPECT_EQ(events.back().second, 300'000);
}

TEST_F(HttpClientTest, ConnectionDroppedHalfWayFailsSayingWhere) {
    service_->setInstaller(std::string(100'000, 'x'));
    service_->setFault("kind=drop&count=0");
    std::ostringstream file;
    try {
        client_->get(site("/downloads/Crumbwarden.exe"), file, {});
        FAIL() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_TRUE(contains(e.what(), site("/downloads/Crumbwarden.exe")));
        EXPECT_TRUE(contains(e.what(), "transfer closed"));
    }
    EXPECT_THROW(client_->post(service_->analysisServiceUrl(), kDocument), HttpError);
}

TEST_F(HttpClientTest, AnExceptionFromAProgressStepEndsTheTransferAndReachesTheCaller) {
    service_->setInstaller(std::string(200'000, 'x'));
    struct ProgressFailed {};
    HttpProgress progress{{}, [](std::int64_t) { throw ProgressFailed(); }};
    std::ostringstream file;
    EXPECT_THROW(client_->get(site("/downloads/Crumbwarden.exe"), file, progress), ProgressFailed);
    EXPECT_EQ(client_->get(site("/help/")).substr(0, 15), "<!DOCTYPE html>") << "the client is usable afterwards";
}

TEST_F(HttpClientTest, CancelEndsAWaitingRequest) {
    service_->setFault("kind=delay&ms=2000&count=0");
    auto start = std::chrono::steady_clock::now();
    auto cancelled = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(100); };
    try {
        client_->post(service_->analysisServiceUrl(), kDocument, cancelled);
        FAIL() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.what(), "The request to " + service_->analysisServiceUrl() + " was cancelled.");
    }
}

TEST(HttpClientConnectTest, CancelEndsARequestStillConnecting) {
    LoopbackPort stalled(LoopbackPort::Mode::Silent);  // TCP connects, the TLS handshake never does
    std::string url = "https://127.0.0.1:" + std::to_string(stalled.port()) + "/cookies/";
    auto start = std::chrono::steady_clock::now();
    auto cancelled = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200); };
    try {
        makeClient("")->post(url, "x", cancelled);
        FAIL() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.what(), "The request to " + url + " was cancelled.");
    }
}

TEST(HttpClientConnectTest, ConnectTimeoutCoversAStalledHandshake) {
    LoopbackPort stalled(LoopbackPort::Mode::Silent);
    HttpClientConfig config;
    config.connectTimeoutMs = 300;
    std::string url = "https://127.0.0.1:" + std::to_string(stalled.port()) + "/cookies/";
    try {
        makeCurlHttpClient(config)->post(url, "x");
        FAIL() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_TRUE(contains(e.what(), url));
        EXPECT_TRUE(contains(e.what(), "timeout"));
    }
}

TEST(HttpClientConnectTest, ClosedPortFailsSayingWhatAndWhere) {
    LoopbackPort closed(LoopbackPort::Mode::Refusing);
    std::string url = "http://127.0.0.1:" + std::to_string(closed.port()) + "/downloads/version.php";
    try {
        makeClient("")->get(url);
        FAIL() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_TRUE(contains(e.what(), "The request to " + url + " failed: "));
        EXPECT_TRUE(contains(e.what(), "Couldn't connect to server"));
    }
}

using test::MisbehavingSite;

// A download target that keeps no bytes, only their count, so a runaway body costs no memory.
class CountingStream : public std::ostream {
public:
    CountingStream() : std::ostream(&buffer_) {}
    std::int64_t count() const { return buffer_.count; }

private:
    struct Buffer : std::streambuf {
        std::int64_t count = 0;
        std::streamsize xsputn(const char*, std::streamsize n) override {
            count += n;
            return n;
        }
        int_type overflow(int_type c) override {
            ++count;
            return traits_type::not_eof(c);
        }
    };
    Buffer buffer_;
};

// The three kinds of transfer, each as its caller makes it.
enum class Operation { Get, Download, Post };

struct Outcome {
    std::string failure;         // empty: succeeded
    std::int64_t bodyBytes = 0;  // what reached the caller
};

Outcome run(HttpClient& client, Operation operation, const std::string& url, const TransferLimits* limits) {
    Outcome outcome;
    CountingStream download;
    try {
        switch (operation) {
            case Operation::Get:
                outcome.bodyBytes =
                    static_cast<std::int64_t>((limits ? client.get(url, *limits) : client.get(url)).size());
                break;
            case Operation::Download:
                if (limits) {
                    client.get(url, download, {}, {}, *limits);
                } else {
                    client.get(url, download, {});
                }
                break;
            case Operation::Post:
                outcome.bodyBytes = static_cast<std::int64_t>(
                    (limits ? client.post(url, "x", {}, *limits) : client.post(url, "x")).size());
                break;
        }
    } catch (const HttpError& e) {
        outcome.failure = e.what();
    }
    if (operation == Operation::Download) outcome.bodyBytes = download.count();
    return outcome;
}

constexpr Operation kOperations[] = {Operation::Get, Operation::Download, Operation::Post};

std::string nameOf(Operation operation) {
    switch (operation) {
        case Operation::Get:
            return "get";
        case Operation::Download:
            return "download";
        case Operation::Post:
            return "post";
    }
    return {};
}

struct StallCase {
    const char* name;
    MisbehavingSite::Behaviour site;
    long stallSeconds;
    long totalTimeoutMs;  // 0: none
    const char* failure;
};

class HttpClientStallTest : public testing::TestWithParam<StallCase> {};

// Each site would hold the request far longer than its limits (until the site gives up itself).
TEST_P(HttpClientStallTest, ASiteThatWillNotAnswerIsGivenUpWithASentence) {
    const StallCase& c = GetParam();
    HttpClientConfig config;
    config.stallSeconds = c.stallSeconds;
    auto client = makeCurlHttpClient(config);
    const TransferLimits limits{kAnswerSizeCap, c.totalTimeoutMs};
    for (Operation operation : kOperations) {
        MisbehavingSite site(c.site);
        EXPECT_EQ(run(*client, operation, site.url("/page"), &limits).failure, c.failure) << nameOf(operation);
    }
    MisbehavingSite fitting(MisbehavingSite::body(10, true));
    EXPECT_EQ(run(*client, Operation::Get, fitting.url("/page"), &limits).failure, "") << "usable afterwards";
}

INSTANTIATE_TEST_SUITE_P(
    Sites, HttpClientStallTest,
    testing::Values(StallCase{"SilentSiteStalls", MisbehavingSite::silent(), 1, 0,
                              "The connection to 127.0.0.1 stalled and was given up."},
                    // A byte now and then is still under 1 byte/s, though no gap is as long as the stall time.
                    StallCase{"SlowDripStalls", MisbehavingSite::drip(std::chrono::milliseconds(1500)), 2, 0,
                              "The connection to 127.0.0.1 stalled and was given up."},
                    StallCase{"SilentSiteMeetsTheTotalLimit", MisbehavingSite::silent(), 30, 500,
                              "The answer from 127.0.0.1 did not come within 0.5 seconds and was given up."},
                    StallCase{"FastEnoughDripMeetsTheTotalLimit", MisbehavingSite::drip(std::chrono::milliseconds(100)),
                              30, 1000, "The answer from 127.0.0.1 did not come within 1 second and was given up."}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    std::int64_t bodyBytes;
    bool announced;
    bool refused;
};

class HttpClientSizeCapTest : public testing::TestWithParam<SizeCase> {};

constexpr std::int64_t kTestCap = std::int64_t{1} << 20;

TEST_P(HttpClientSizeCapTest, ABodyOverTheCapIsRefusedWithoutBeingRead) {
    const SizeCase& c = GetParam();
    auto client = makeClient("");
    const TransferLimits limits{kTestCap};
    for (Operation operation : kOperations) {
        SCOPED_TRACE(nameOf(operation));
        MisbehavingSite site(MisbehavingSite::body(c.bodyBytes, c.announced));
        const Outcome outcome = run(*client, operation, site.url("/page"), &limits);
        if (!c.refused) {
            EXPECT_EQ(outcome.failure, "");
            EXPECT_EQ(outcome.bodyBytes, c.bodyBytes);
            continue;
        }
        EXPECT_EQ(outcome.failure, "The answer from 127.0.0.1 was larger than 1 MiB and was refused.");
        EXPECT_LE(outcome.bodyBytes, c.announced ? 0 : kTestCap);
        // Loopback buffers take a few MiB the client never reads; the rest of a huge body is never sent.
        if (c.bodyBytes > 16 * kTestCap) {
            EXPECT_LT(site.bytesSent(), c.bodyBytes / 2);
        }
    }
    MisbehavingSite fitting(MisbehavingSite::body(10, true));
    EXPECT_EQ(run(*client, Operation::Get, fitting.url("/page"), &limits).failure, "") << "usable afterwards";
}

INSTANTIATE_TEST_SUITE_P(Bodies, HttpClientSizeCapTest,
                         testing::Values(SizeCase{"AnnouncedAtTheCap", kTestCap, true, false},
                                         SizeCase{"UnannouncedAtTheCap", kTestCap, false, false},
                                         SizeCase{"AnnouncedOneByteOver", kTestCap + 1, true, true},
                                         SizeCase{"UnannouncedOneByteOver", kTestCap + 1, false, true},
                                         SizeCase{"AnnouncedHuge", std::int64_t{64} << 20, true, true},
                                         SizeCase{"UnannouncedHuge", std::int64_t{64} << 20, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the callers get without naming limits: an answer's cap for text, an installer's for downloads.
TEST(HttpClientSizeCapDefaultTest, EachOperationHasTheCapOfWhatItCarries) {
    auto client = makeClient("");
    struct {
        Operation operation;
        std::int64_t announced;
        const char* failure;
    } const cases[] = {
        {Operation::Get, kAnswerSizeCap + 1, "The answer from 127.0.0.1 was larger than 16 MiB and was refused."},
        {Operation::Post, kAnswerSizeCap + 1, "The answer from 127.0.0.1 was larger than 16 MiB and was refused."},
        {Operation::Download, kDownloadSizeCap + 1,
         "The answer from 127.0.0.1 was larger than 512 MiB and was refused."},
    };
    for (const auto& c : cases) {
        MisbehavingSite site(MisbehavingSite::body(c.announced, true));
        const Outcome outcome = run(*client, c.operation, site.url("/page"), nullptr);
        EXPECT_EQ(outcome.failure, c.failure) << nameOf(c.operation);
        EXPECT_EQ(outcome.bodyBytes, 0) << nameOf(c.operation);
    }
}

struct TrustCase {
    const char* name;
    ReferenceServiceOptions::Certificate certificate;
    bool extraCa;         // trust the test CA through the extra CA file
    const char* failure;  // nullptr: accepted
};

class HttpClientTrustTest : public testing::TestWithParam<TrustCase> {};

TEST_P(HttpClientTrustTest, HttpsAcceptsOnlyATrustedChainForTheRightHost) {
    if (!ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    ReferenceService service(options(GetParam().certificate));
    auto client = makeClient(GetParam().extraCa ? service.caFile() : "");
    if (!GetParam().failure) {
        EXPECT_EQ(client->post(service.analysisServiceUrl(), kDocument), kAnswer);
        return;
    }
    try {
        client->post(service.analysisServiceUrl(), kDocument);
        FAIL() << "accepted";
    } catch (const HttpError& e) {
        EXPECT_TRUE(contains(e.what(), service.analysisServiceUrl()));
        EXPECT_TRUE(contains(e.what(), GetParam().failure));
    }
    EXPECT_EQ(service.requestCount(), 0);
}

using Cert = ReferenceServiceOptions::Certificate;
INSTANTIATE_TEST_SUITE_P(
    Certificates, HttpClientTrustTest,
    testing::Values(TrustCase{"TrustedThroughExtraCa", Cert::Trusted, true, nullptr},
                    TrustCase{"TestCaNotInSystemStore", Cert::Trusted, false, "unable to get local issuer certificate"},
                    TrustCase{"UntrustedCa", Cert::Untrusted, true, "unable to get local issuer certificate"},
                    TrustCase{"WrongHostName", Cert::WrongHost, true,
                              "no alternative certificate subject name matches target host name '127.0.0.1'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientTrustStoreTest, TheExtraCaAddsToTheBaseStoreRatherThanReplacingIt) {
    if (!ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    ReferenceService byTestCa(options(Cert::Trusted));
    ReferenceService byOtherCa(options(Cert::Untrusted));
    HttpClientConfig config;
    config.baseCaFile = byOtherCa.untrustedCaFile();  // stands in for the system store
    config.extraCaFile = byTestCa.caFile();
    auto client = makeCurlHttpClient(config);
    EXPECT_EQ(client->post(byOtherCa.analysisServiceUrl(), kDocument), kAnswer);
    EXPECT_EQ(client->post(byTestCa.analysisServiceUrl(), kDocument), kAnswer);
}

TEST_F(HttpClientTest, UnreadableExtraCaFailsHttpsButLeavesPlainHttpWorking) {
    test::TempDir dir;
    test::writeFile(dir.path() / "broken.pem", "-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n");
    for (const std::string& path : {dir / "broken.pem", dir / "missing.pem"}) {
        auto client = makeClient(path);
        EXPECT_EQ(client->get(site("/downloads/version.php")), "1.0.0.0");
        try {
            client->post(service_->analysisServiceUrl(), kDocument);
            FAIL() << "accepted with " << path;
        } catch (const HttpError& e) {
            EXPECT_TRUE(contains(e.what(), "Cannot read the extra CA file " + path));
        }
    }
}

TEST_F(HttpClientTest, TwoThreadsSharingTheClientAreServedOneAfterTheOther) {
    service_->setFault("kind=delay&ms=20&count=0");
    std::string help = client_->get(site("/help/"));
    service_->reset();
    service_->setFault("kind=delay&ms=20&count=0");

    std::atomic<int> wrong = 0;
    std::thread poster([&] {
        for (int i = 0; i < 6; ++i) {
            if (client_->post(service_->analysisServiceUrl(), kDocument) != kAnswer) ++wrong;
        }
    });
    std::thread getter([&] {
        for (int i = 0; i < 6; ++i) {
            if (client_->get(site("/help/")) != help) ++wrong;
        }
    });
    poster.join();
    getter.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(service_->requestCount(), 12);
    EXPECT_EQ(service_->maxInFlight(), 1);
}

// The reference service's fault switches hit exactly the requests they name; the e2e tests rely on it.
struct SwitchCase {
    const char* name;
    const char* faultSwitch;
    const char* outcomes;  // one letter per request of three: 'o' answered, 'x' failed
};

class ReferenceServiceSwitchTest : public HttpClientTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ReferenceServiceSwitchTest, FailsTheNamedRequestsOnly) {
    service_->setFault(GetParam().faultSwitch);
    std::string outcomes;
    for (int i = 0; i < 3; ++i) {
        try {
            outcomes += client_->post(service_->analysisServiceUrl(), kDocument) == kAnswer ? 'o' : 'x';
        } catch (const HttpError&) {
            outcomes += 'x';
        }
    }
    EXPECT_EQ(outcomes, GetParam().outcomes);
}

INSTANTIATE_TEST_SUITE_P(Switches, ReferenceServiceSwitchTest,
                         testing::Values(SwitchCase{"SecondOfThree", "kind=status&code=500&path=/cookies/&nth=2",
                                                    "oxo"},
                                         SwitchCase{"NextTwo", "kind=status&code=503&count=2", "xxo"},
                                         SwitchCase{"Every", "kind=drop&path=/cookies/&count=0", "xxx"},
                                         SwitchCase{"OtherPathOnly", "kind=status&path=/help/&count=0", "ooo"},
                                         SwitchCase{"MalformedFirst", "kind=malformed", "xoo"},
                                         SwitchCase{"BodyThird", "kind=body&text=%3Cresult%2F%3E&nth=3", "oox"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference service's own check of request documents.
struct DocumentCase {
    const char* name;
    std::string document;
    const char* answer;  // nullptr: refused
};

class ReferenceServiceDocumentTest : public HttpClientTest, public testing::WithParamInterface<DocumentCase> {};

TEST_P(ReferenceServiceDocumentTest, AnswersVerdictsForASignedDocumentAndRefusesAnythingElse) {
    if (GetParam().answer) {
        EXPECT_EQ(client_->post(service_->analysisServiceUrl(), GetParam().document), GetParam().answer);
    } else {
        EXPECT_THROW(
            {
                try {
                    client_->post(service_->analysisServiceUrl(), GetParam().document);
                } catch (const HttpError& e) {
                    EXPECT_STREQ(e.what(), "HTTP/1.1 403 Forbidden");
                    throw;
                }
            },
            HttpError);
    }
}

std::string document(const std::vector<std::string>& domains, const std::string& signature, bool first = true) {
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + (first ? "\r\n" : "") + "<document>";
    for (const std::string& d : domains) text += "\r\n<d u=\"" + d + "\" />";
    return text + "\r\n<h h=\"" + signature + "\" />\r\n</document>";
}

constexpr char kThreeSigned[] = "35DC8128F74F7419BD6044C06D4A3368";
const std::vector<std::string> kThree = {"tracker.test", "safe.test", "other.test"};

INSTANTIATE_TEST_SUITE_P(
    Documents, ReferenceServiceDocumentTest,
    testing::Values(
        DocumentCase{"Signed", document(kThree, kThreeSigned), kAnswer},
        DocumentCase{"LaterDocumentOfARun", document(kThree, kThreeSigned, false), kAnswer},
        DocumentCase{"NoDomains", document({}, "BA37A4577975347A790CE9BAF922F59D"),
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?><result></result>"},
        DocumentCase{"QuoteAndAmpersandReadBackAndAnsweredEscaped",
                     document({"a&quot;b&#38;c"}, "E1ECFAD15CDD0F34F0A91CDCB645F1DF"),
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><c u=\"a&quot;b&amp;c\" s=\"0\"/></result>"},
        DocumentCase{"UnescapedAmpersand", document({"a&c"}, "E1ECFAD15CDD0F34F0A91CDCB645F1DF"), nullptr},
        DocumentCase{"NonAscii",
                     document({"b\xC3\xBC"
                               "cher.test"},
                              "52CF228A16FD6BA195184BACA7C4F3B0"),
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><c u=\"b\xC3\xBC"
                     "cher.test\" s=\"0\"/></result>"},
        DocumentCase{"WrongSignature", document(kThree, "35DC8128F74F7419BD6044C06D4A3369"), nullptr},
        DocumentCase{"LowerCaseSignature", document(kThree, "35dc8128f74f7419bd6044c06d4a3368"), nullptr},
        DocumentCase{"DomainsReordered", document({"safe.test", "tracker.test", "other.test"}, kThreeSigned), nullptr},
        DocumentCase{"NoSignatureLine", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<document>\r\n</document>",
                     nullptr},
        DocumentCase{"NotClosed", document(kThree, kThreeSigned).substr(0, 150), nullptr},
        DocumentCase{"MoreThan100Domains", document(std::vector<std::string>(101, "a.test"), kThreeSigned), nullptr},
        DocumentCase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
