/*
 * Tests offeredVersion, which reads the site's version page through an HTTP client and returns
 * either the version to offer or nullopt. A table of page bodies and transfer failures goes
 * through the URL-table fake. For each row the test checks the answer and that the version page
 * was the only request. Further tests cover a failure that is not an HTTP error, and the notice
 * and download-page texts. With the real curl client against a misbehaving local site or the
 * reference service, they check the time limit, cancellation and the page size cap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <optional>
#include <string>

#include "platform/CurlHttpClient.h"
#include "support/MisbehavingSite.h"
#include "support/ReferenceService.h"
#include "support/UrlTableHttpClient.h"
#include "update/core/VersionCheck.h"

namespace cw {
namespace {

// offeredVersion must build exactly kVersionPage from this base, as the requested() check in the
// table test asserts.
constexpr const char* kSite = "http://127.0.0.1:18080";
constexpr const char* kVersionPage = "http://127.0.0.1:18080/downloads/version.php";

// One table row: the page the fake serves, the program's own version, and the expected offer.
struct CheckCase {
    const char* name;
    test::UrlTableHttpClient::Answer page;
    // An empty own version (NoOwnVersion) makes any well-formed page version an offer.
    const char* appVersion;
    std::optional<std::string> offered;  // nullopt: no update
};

class OfferedVersionTest : public testing::TestWithParam<CheckCase> {};

// By the rows, any well-formed four-part version that differs from appVersion is offered,
// including an older one. Blanks and line breaks around it are trimmed, and parts compare by
// value, so "00" equals "0". Suffixes, text around the version, three or five parts, empty, signed
// or blank-holding parts, parts over 65535 and every failure give nullopt.
TEST_P(OfferedVersionTest, OffersOnlyAWellFormedOtherVersionAndTakesFailuresAsNoUpdate) {
    test::UrlTableHttpClient client;
    client.serve(kVersionPage, GetParam().page);
    EXPECT_EQ(offeredVersion(client, kSite, GetParam().appVersion), GetParam().offered);
    // Exactly one request is made, even when it fails.
    EXPECT_EQ(client.requested(), std::vector<std::string>{kVersionPage});
}

using Fake = test::UrlTableHttpClient;
// Each instance is named after CheckCase::name, so a failing row is named in the output.
INSTANTIATE_TEST_SUITE_P(
    Pages, OfferedVersionTest,
    testing::Values(
        CheckCase{"SameVersion", Fake::body("1.0.0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"NewerVersion", Fake::body("1.1.0.0"), "1.0.0.0", "1.1.0.0"},
        CheckCase{"OlderVersion", Fake::body("0.9.0.0"), "1.0.0.0", "0.9.0.0"},
        CheckCase{"LargestParts", Fake::body("65535.65535.65535.65535"), "1.0.0.0", "65535.65535.65535.65535"},
        CheckCase{"SameVersionWithLineBreak", Fake::body("1.0.0.0\r\n"), "1.0.0.0", std::nullopt},
        CheckCase{"SameVersionWithBlanks", Fake::body(" \t1.0.0.0 \n"), "1.0.0.0", std::nullopt},
        CheckCase{"SameVersionWithLeadingZero", Fake::body("1.0.0.00"), "1.0.0.0", std::nullopt},
        CheckCase{"NewerVersionWithBlanks", Fake::body("\n1.1.0.0\n"), "1.0.0.0", "1.1.0.0"},
        CheckCase{"NoOwnVersion", Fake::body("1.0.0.0"), "", "1.0.0.0"},
        CheckCase{"EmptyBody", Fake::body(""), "1.0.0.0", std::nullopt},
        CheckCase{"OnlyBlanks", Fake::body(" \r\n"), "1.0.0.0", std::nullopt},
        CheckCase{"CaptivePortal", Fake::body("<!DOCTYPE html><html><body>Log in</body></html>"), "1.0.0.0",
                  std::nullopt},
        CheckCase{"BinaryJunk", Fake::body(std::string("\x89PNG\r\n\x1a\n\0\0", 10)), "1.0.0.0", std::nullopt},
        CheckCase{"VersionWithSuffix", Fake::body("1.1.0.0-rc"), "1.0.0.0", std::nullopt},
        CheckCase{"VersionInsideText", Fake::body("version 1.1.0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"ThreeParts", Fake::body("1.1.0"), "1.0.0.0", std::nullopt},
        CheckCase{"FiveParts", Fake::body("1.1.0.0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"EmptyPart", Fake::body("1..0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"TrailingDot", Fake::body("1.1.0.0."), "1.0.0.0", std::nullopt},
        CheckCase{"SignedPart", Fake::body("1.-1.0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"PlusPart", Fake::body("1.+1.0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"PartOver65535", Fake::body("1.65536.0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"BlankInside", Fake::body("1.1. 0.0"), "1.0.0.0", std::nullopt},
        CheckCase{"NotFound", Fake::failure("HTTP/1.1 404 Not Found"), "1.0.0.0", std::nullopt},
        CheckCase{"Redirect", Fake::failure("HTTP/1.1 302 Found"), "1.0.0.0", std::nullopt},
        CheckCase{"NoNetwork", Fake::failure("Could not connect to 127.0.0.1 port 9"), "1.0.0.0", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A client whose failure is no HttpError at all: the check still answers "no update".
class ExhaustedClient : public test::UrlTableHttpClient {
public:
    using test::UrlTableHttpClient::get;
    // Overrides the full get overload; the using-declaration above keeps the base's other get
    // overloads visible instead of hidden.
    void get(const std::string&, std::ostream&, const HttpProgress&, const HttpCancelCheck&,
             const TransferLimits&) override {
        // bad_alloc is no HTTP error, so this proves the check turns any exception into "no
        // update", not only transport failures.
        throw std::bad_alloc();
    }
};

TEST(OfferedVersionFailureTest, AnyExceptionMeansNoUpdate) {
    ExhaustedClient client;
    EXPECT_EQ(offeredVersion(client, kSite, "1.0.0.0"), std::nullopt);
}

TEST(UpdateNoticeTextTest, NamesTheOfferedVersion) {
    EXPECT_EQ(updateNoticeText("1.2.0.0"),
              "Crumbwarden 1.2.0.0 is available. The download page opens in your browser.");
}

TEST(DownloadPageUrlTest, IsTheSitesDownloadsFolder) {
    EXPECT_EQ(downloadPageUrl("https://crumbwarden.example"), "https://crumbwarden.example/downloads/");
}

// The check with the real client: a page is read whole only when it is small, and only for a while.
TEST(OfferedVersionLimitsTest, ASiteThatWillNotAnswerMeansNoUpdateWithinTheTimeLimit) {
    test::MisbehavingSite site(test::MisbehavingSite::silent());
    auto client = makeCurlHttpClient({});  // stalls are cut only after 30 s: the time limit must end it
    // 500 is the limit that must end this call, well before the client's own 30 s stall cut.
    EXPECT_EQ(offeredVersion(*client, site.url(""), "1.0.0.0", 500), std::nullopt);
}

// Closing the window ends the check: once the site has the request and stays silent, the cancel
// check says stop, and the check returns while the site still waits, long before any limit.
TEST(OfferedVersionLimitsTest, ACancelledCheckMeansNoUpdate) {
    // Set on the site's side once the request is in; the cancel check returns it, so cancelling
    // starts only after the site holds the request.
    std::atomic<bool> requestArrived{false};
    std::atomic<bool> siteGaveUp{false};
    test::MisbehavingSite site([&](test::SiteConnection& connection) {
        requestArrived = true;
        // waitForClose returns false if kLifetime passes without the client closing, which would
        // mean cancelling did not end the transfer.
        if (!connection.waitForClose(test::MisbehavingSite::kLifetime)) siteGaveUp = true;
    });
    auto client = makeCurlHttpClient({});
    // 60000 is far longer than the test should run, so only the cancel check can end the call in
    // time.
    EXPECT_EQ(offeredVersion(*client, site.url(""), "1.0.0.0", 60000, [&] { return requestArrived.load(); }),
              std::nullopt);
    EXPECT_TRUE(requestArrived);
    EXPECT_FALSE(siteGaveUp) << "the check ended only when the site closed the connection";
}

TEST(OfferedVersionLimitsTest, AHugePageMeansNoUpdateAndIsNotRead) {
    // 200 << 20 is 209,715,200 bytes offered by the site.
    test::MisbehavingSite site(test::MisbehavingSite::body(std::int64_t{200} << 20, false));
    auto client = makeCurlHttpClient({});
    EXPECT_EQ(offeredVersion(*client, site.url(""), "1.0.0.0"), std::nullopt);
    // Under 100 << 20 bytes sent shows the client stopped reading early rather than taking the
    // whole page and rejecting it afterwards.
    EXPECT_LT(site.bytesSent(), std::int64_t{100} << 20);
}

TEST(OfferedVersionLimitsTest, AVersionPageOverItsCapMeansNoUpdateEvenIfItNamesAVersion) {
    // Skips rather than fails when the reference service is not built in.
    if (!test::ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    test::ReferenceService service;
    auto client = makeCurlHttpClient({});
    service.setVersionBody("1.1.0.0\n");
    // A small page is offered first, so the later nullopt comes from size alone.
    EXPECT_EQ(offeredVersion(*client, service.siteBaseUrl(), "1.0.0.0"), "1.1.0.0");
    // The body is 7 + kVersionPageSizeCap bytes, over the cap, though trimming the newlines would
    // leave a valid version.
    service.setVersionBody("1.1.0.0" + std::string(kVersionPageSizeCap, '\n'));
    EXPECT_EQ(offeredVersion(*client, service.siteBaseUrl(), "1.0.0.0"), std::nullopt);
    // Both checks reached the service; the second answer is refused after fetching, not skipped.
    EXPECT_EQ(service.requestCount("/downloads/version.php"), 2);
}

}  // namespace
}  // namespace cw
