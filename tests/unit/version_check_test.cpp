#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>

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
    std::optional<std::string> offered;  // nullopt: no update
};

class OfferedVersionTest : public testing::TestWithParam<CheckCase> {};

TEST_P(OfferedVersionTest, ComparesTheWholeBodyAndTakesFailuresAsNoUpdate) {
    test::UrlTableHttpClient client;
    client.serve(kVersionPage, GetParam().page);
    EXPECT_EQ(offeredVersion(client, kSite, GetParam().appVersion), GetParam().offered);
    EXPECT_EQ(client.requested(), std::vector<std::string>{kVersionPage});
}

using Fake = test::UrlTableHttpClient;
INSTANTIATE_TEST_SUITE_P(
    Pages, OfferedVersionTest,
    testing::Values(CheckCase{"SameVersion", Fake::body("1.0.0.0"), "1.0.0.0", std::nullopt},
                    CheckCase{"NewerVersion", Fake::body("1.1.0.0"), "1.0.0.0", "1.1.0.0"},
                    CheckCase{"OlderVersion", Fake::body("0.9.0.0"), "1.0.0.0", "0.9.0.0"},
                    CheckCase{"TrailingLineBreak", Fake::body("1.0.0.0\n"), "1.0.0.0", "1.0.0.0\n"},
                    CheckCase{"LeadingBlank", Fake::body(" 1.0.0.0"), "1.0.0.0", " 1.0.0.0"},
                    CheckCase{"LetterCase", Fake::body("1.0.0.0-RC"), "1.0.0.0-rc", "1.0.0.0-RC"},
                    CheckCase{"EmptyBody", Fake::body(""), "1.0.0.0", ""},
                    CheckCase{"NoOwnVersion", Fake::body("1.0.0.0"), "", "1.0.0.0"},
                    CheckCase{"NotFound", Fake::failure("HTTP/1.1 404 Not Found"), "1.0.0.0", std::nullopt},
                    CheckCase{"Redirect", Fake::failure("HTTP/1.1 302 Found"), "1.0.0.0", std::nullopt},
                    CheckCase{"NoNetwork", Fake::failure("Could not connect to 127.0.0.1 port 9"), "1.0.0.0",
                              std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A client whose failure is no HttpError at all: the check still answers "no update".
class ExhaustedClient : public test::UrlTableHttpClient {
public:
    using test::UrlTableHttpClient::get;
    std::string get(const std::string&) override { throw std::bad_alloc(); }
};

TEST(OfferedVersionFailureTest, AnyExceptionMeansNoUpdate) {
    ExhaustedClient client;
    EXPECT_EQ(offeredVersion(client, kSite, "1.0.0.0"), std::nullopt);
}

struct NoticeCase {
    const char* name;
    const char* page;
    const char* told;
};

class UpdateNoticeTextTest : public testing::TestWithParam<NoticeCase> {};

// The notice names the version the page holds; any other text of the site is not repeated to the user.
TEST_P(UpdateNoticeTextTest, NamesTheVersionOnlyWhenThePageHoldsOne) {
    EXPECT_EQ(updateNoticeText(GetParam().page),
              std::string(GetParam().told) + " is available. The download page opens in your browser.");
}

INSTANTIATE_TEST_SUITE_P(Pages, UpdateNoticeTextTest,
                         testing::Values(NoticeCase{"FourNumbers", "1.2.0.0", "Crumbwarden 1.2.0.0"},
                                         NoticeCase{"OneNumber", "2", "Crumbwarden 2"},
                                         NoticeCase{"LineBreakAndBlanksAround", " 1.2.0.0\r\n", "Crumbwarden 1.2.0.0"},
                                         NoticeCase{"LargestParts", "65535.65535.65535.65535",
                                                    "Crumbwarden 65535.65535.65535.65535"},
                                         NoticeCase{"Empty", "", "A new version of Crumbwarden"},
                                         NoticeCase{"FiveNumbers", "1.2.3.4.5", "A new version of Crumbwarden"},
                                         NoticeCase{"SixDigitPart", "123456.0", "A new version of Crumbwarden"},
                                         NoticeCase{"EmptyPart", "1..2", "A new version of Crumbwarden"},
                                         NoticeCase{"TrailingDot", "1.2.", "A new version of Crumbwarden"},
                                         NoticeCase{"Suffix", "1.2.0.0-beta", "A new version of Crumbwarden"},
                                         NoticeCase{"Markup", "<b>1.2</b>", "A new version of Crumbwarden"},
                                         NoticeCase{"ErrorPage", "<html><body>Service unavailable</body></html>",
                                                    "A new version of Crumbwarden"},
                                         NoticeCase{"InnerBlank", "1.2 0.0", "A new version of Crumbwarden"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadPageUrlTest, IsTheSitesDownloadsFolder) {
    EXPECT_EQ(downloadPageUrl("https://crumbwarden.example"), "https://crumbwarden.example/downloads/");
}

}  // namespace
}  // namespace cw
