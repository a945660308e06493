#include <gtest/gtest.h>

#include <new>

#include "platform/CurlHttpClient.h"
#include "support/MisbehavingSite.h"
#include "support/ReferenceService.h"
#include "support/UrlTableHttpClient.h"
#include "update/core/VersionCheck.h"

namespace cw {
namespace {

constexpr const char* kSite = "http://127.0.0.1:18080";
constexpr const char* kVersionPage = "http://127.0.0.1:18080/downloads/version.php";

struct CheckCase {
    const char* name;
    test::UrlTableHttpClient::Answer page;
    const char* appVersion;
    bool update;
};

class IsUpdateAvailableTest : public testing::TestWithParam<CheckCase> {};

TEST_P(IsUpdateAvailableTest, OffersOnlyAWellFormedOtherVersionAndTakesFailuresAsNoUpdate) {
    test::UrlTableHttpClient client;
    client.serve(kVersionPage, GetParam().page);
    EXPECT_EQ(isUpdateAvailable(client, kSite, GetParam().appVersion), GetParam().update);
    EXPECT_EQ(client.requested(), std::vector<std::string>{kVersionPage});
}

using Fake = test::UrlTableHttpClient;
INSTANTIATE_TEST_SUITE_P(
    Pages, IsUpdateAvailableTest,
    testing::Values(CheckCase{"SameVersion", Fake::body("1.0.0.0"), "1.0.0.0", false},
                    CheckCase{"NewerVersion", Fake::body("1.1.0.0"), "1.0.0.0", true},
                    CheckCase{"OlderVersion", Fake::body("0.9.0.0"), "1.0.0.0", true},
                    CheckCase{"LargestParts", Fake::body("65535.65535.65535.65535"), "1.0.0.0", true},
                    CheckCase{"SameVersionWithLineBreak", Fake::body("1.0.0.0\r\n"), "1.0.0.0", false},
                    CheckCase{"SameVersionWithBlanks", Fake::body(" \t1.0.0.0 \n"), "1.0.0.0", false},
                    CheckCase{"SameVersionWithLeadingZero", Fake::body("1.0.0.00"), "1.0.0.0", false},
                    CheckCase{"NewerVersionWithBlanks", Fake::body("\n1.1.0.0\n"), "1.0.0.0", true},
                    CheckCase{"NoOwnVersion", Fake::body("1.0.0.0"), "", true},
                    CheckCase{"EmptyBody", Fake::body(""), "1.0.0.0", false},
                    CheckCase{"OnlyBlanks", Fake::body(" \r\n"), "1.0.0.0", false},
                    CheckCase{"CaptivePortal", Fake::body("<!DOCTYPE html><html><body>Log in</body></html>"), "1.0.0.0",
                              false},
                    CheckCase{"BinaryJunk", Fake::body(std::string("\x89PNG\r\n\x1a\n\0\0", 10)), "1.0.0.0", false},
                    CheckCase{"VersionWithSuffix", Fake::body("1.1.0.0-rc"), "1.0.0.0", false},
                    CheckCase{"VersionInsideText", Fake::body("version 1.1.0.0"), "1.0.0.0", false},
                    CheckCase{"ThreeParts", Fake::body("1.1.0"), "1.0.0.0", false},
                    CheckCase{"FiveParts", Fake::body("1.1.0.0.0"), "1.0.0.0", false},
                    CheckCase{"EmptyPart", Fake::body("1..0.0"), "1.0.0.0", false},
                    CheckCase{"TrailingDot", Fake::body("1.1.0.0."), "1.0.0.0", false},
                    CheckCase{"SignedPart", Fake::body("1.-1.0.0"), "1.0.0.0", false},
                    CheckCase{"PlusPart", Fake::body("1.+1.0.0"), "1.0.0.0", false},
                    CheckCase{"PartOver65535", Fake::body("1.65536.0.0"), "1.0.0.0", false},
                    CheckCase{"BlankInside", Fake::body("1.1. 0.0"), "1.0.0.0", false},
                    CheckCase{"NotFound", Fake::failure("HTTP/1.1 404 Not Found"), "1.0.0.0", false},
                    CheckCase{"Redirect", Fake::failure("HTTP/1.1 302 Found"), "1.0.0.0", false},
                    CheckCase{"NoNetwork", Fake::failure("Could not connect to 127.0.0.1 port 9"), "1.0.0.0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A client whose failure is no HttpError at all: the check still answers "no update".
class ExhaustedClient : public test::UrlTableHttpClient {
public:
    using test::UrlTableHttpClient::get;
    std::string get(const std::string&, const TransferLimits&) override { throw std::bad_alloc(); }
};

TEST(IsUpdateAvailableFailureTest, AnyExceptionMeansNoUpdate) {
    ExhaustedClient client;
    EXPECT_FALSE(isUpdateAvailable(client, kSite, "1.0.0.0"));
}

// The check with the real client: a page is read whole only when it is small, and only for a while.
TEST(IsUpdateAvailableLimitsTest, ASiteThatWillNotAnswerMeansNoUpdateWithinTheTimeLimit) {
    test::MisbehavingSite site(test::MisbehavingSite::silent());
    auto client = makeCurlHttpClient({});  // stalls are cut only after 30 s: the time limit must end it
    EXPECT_FALSE(isUpdateAvailable(*client, site.url(""), "1.0.0.0", 500));
}

TEST(IsUpdateAvailableLimitsTest, AHugePageMeansNoUpdateAndIsNotRead) {
    test::MisbehavingSite site(test::MisbehavingSite::body(std::int64_t{200} << 20, false));
    auto client = makeCurlHttpClient({});
    EXPECT_FALSE(isUpdateAvailable(*client, site.url(""), "1.0.0.0"));
    EXPECT_LT(site.bytesSent(), std::int64_t{100} << 20);
}

TEST(IsUpdateAvailableLimitsTest, AVersionPageOverItsCapMeansNoUpdateEvenIfItNamesAVersion) {
    if (!test::ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    test::ReferenceService service;
    auto client = makeCurlHttpClient({});
    service.setVersionBody("1.1.0.0\n");
    EXPECT_TRUE(isUpdateAvailable(*client, service.siteBaseUrl(), "1.0.0.0"));
    service.setVersionBody("1.1.0.0" + std::string(kVersionPageSizeCap, '\n'));
    EXPECT_FALSE(isUpdateAvailable(*client, service.siteBaseUrl(), "1.0.0.0"));
    EXPECT_EQ(service.requestCount("/downloads/version.php"), 2);
}

}  // namespace
}  // namespace cw
