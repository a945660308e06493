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
    client.Serve(kVersionPage, GetParam().page);
    EXPECT_EQ(IsUpdateAvailable(client, kSite, GetParam().appVersion), GetParam().update);
    EXPECT_EQ(client.Requested(), std::vector<std::string>{kVersionPage});
}

using Fake = test::UrlTableHttpClient;
INSTANTIATE_TEST_SUITE_P(
    Pages, IsUpdateAvailableTest,
    testing::Values(CheckCase{"SameVersion", Fake::Body("1.0.0.0"), "1.0.0.0", false},
                    CheckCase{"NewerVersion", Fake::Body("1.1.0.0"), "1.0.0.0", true},
                    CheckCase{"OlderVersion", Fake::Body("0.9.0.0"), "1.0.0.0", true},
                    CheckCase{"TrailingLineBreak", Fake::Body("1.0.0.0\n"), "1.0.0.0", true},
                    CheckCase{"LeadingBlank", Fake::Body(" 1.0.0.0"), "1.0.0.0", true},
                    CheckCase{"LetterCase", Fake::Body("1.0.0.0-RC"), "1.0.0.0-rc", true},
                    CheckCase{"EmptyBody", Fake::Body(""), "1.0.0.0", true},
                    CheckCase{"NoOwnVersion", Fake::Body("1.0.0.0"), "", true},
                    CheckCase{"NotFound", Fake::Failure("HTTP/1.1 404 Not Found"), "1.0.0.0", false},
                    CheckCase{"Redirect", Fake::Failure("HTTP/1.1 302 Found"), "1.0.0.0", false},
                    CheckCase{"NoNetwork", Fake::Failure("Could not connect to 127.0.0.1 port 9"), "1.0.0.0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A client whose failure is no HttpError at all: the check still answers "no update".
class ExhaustedClient : public test::UrlTableHttpClient {
public:
    using test::UrlTableHttpClient::Get;
    std::string Get(const std::string&) override { throw std::bad_alloc(); }
};

TEST(IsUpdateAvailableFailureTest, AnyExceptionMeansNoUpdate) {
    ExhaustedClient client;
    EXPECT_FALSE(IsUpdateAvailable(client, kSite, "1.0.0.0"));
}

}  // namespace
}  // namespace cw
