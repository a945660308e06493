#include <gtest/gtest.h>

#include <new>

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

TEST_P(IsUpdateAvailableTest, ComparesTheWholeBodyAndTakesFailuresAsNoUpdate) {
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
                    CheckCase{"TrailingLineBreak", Fake::body("1.0.0.0\n"), "1.0.0.0", true},
                    CheckCase{"LeadingBlank", Fake::body(" 1.0.0.0"), "1.0.0.0", true},
                    CheckCase{"LetterCase", Fake::body("1.0.0.0-RC"), "1.0.0.0-rc", true},
                    CheckCase{"EmptyBody", Fake::body(""), "1.0.0.0", true},
                    CheckCase{"NoOwnVersion", Fake::body("1.0.0.0"), "", true},
                    CheckCase{"NotFound", Fake::failure("HTTP/1.1 404 Not Found"), "1.0.0.0", false},
                    CheckCase{"Redirect", Fake::failure("HTTP/1.1 302 Found"), "1.0.0.0", false},
                    CheckCase{"NoNetwork", Fake::failure("Could not connect to 127.0.0.1 port 9"), "1.0.0.0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A client whose failure is no HttpError at all: the check still answers "no update".
class ExhaustedClient : public test::UrlTableHttpClient {
public:
    using test::UrlTableHttpClient::get;
    std::string get(const std::string&) override { throw std::bad_alloc(); }
};

TEST(IsUpdateAvailableFailureTest, AnyExceptionMeansNoUpdate) {
    ExhaustedClient client;
    EXPECT_FALSE(isUpdateAvailable(client, kSite, "1.0.0.0"));
}

}  // namespace
}  // namespace cw
