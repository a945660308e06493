// crumbwarden-cli run as a user runs it, over fixture homes: exit codes, messages, tables, JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/BrowserStores.h"
#include "support/CommandRun.h"
#include "support/FileBytes.h"
#include "support/RunningProgramCopy.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using nlohmann::json;

const std::string kChromeStore = ".config/google-chrome/Default/Network/Cookies";
const std::string kFirefoxStore = ".mozilla/firefox/abc.default/cookies.sqlite";

// Runs the program as a user whose home is the folder given.
test::CommandRun runIn(const std::filesystem::path& home, std::vector<std::string> args) {
    args.insert(args.begin(), CW_CLI);
    return test::runCommand(args, {{"HOME", home.string()}, {"XDG_CONFIG_HOME", ""}});
}

// A home with a Chrome profile (two cookies, one partitioned) and a Firefox profile (three, one
// partitioned), and no XDG_CONFIG_HOME.
class FixtureHome {
public:
    FixtureHome() {
        std::filesystem::create_directories(std::filesystem::path(home_ / kChromeStore).parent_path());
        std::filesystem::create_directories(std::filesystem::path(home_ / kFirefoxStore).parent_path());
        test::createChromeStore(home_ / kChromeStore,
                                {{13300000000000001, ".tracker.example", "id", "/", ""},
                                 {13300000000000002, "www.example.com", "session", "/app", "https://news.test"}});
        test::writeFile(home_ / ".mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n");
        test::createFirefoxStore(home_ / kFirefoxStore, {{1, "_ga", ".tracker.example", "/"},
                                                         {2, "pref", "shop.test", "/"},
                                                         {3, "sub", "a.b.tracker.example", "/x"}});
        test::executeSql(home_ / kFirefoxStore,
                         "UPDATE moz_cookies SET originAttributes = '^partitionKey=(https,news.test)' WHERE id = 3");
    }

    test::CommandRun run(std::vector<std::string> args) const { return runIn(home_.path(), std::move(args)); }
    std::string operator/(const std::string& below) const { return home_ / below; }

private:
    test::TempDir home_;
};

struct UsageCase {
    const char* label;
    std::vector<std::string> args;
    const char* sentence;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class UsageCases : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageCases, ExitWithTwoAndOneSentence) {
    const auto& c = GetParam();
    const auto run = runIn(test::TempDir().path(), c.args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, std::string(c.sentence) + "\nTry 'crumbwarden-cli --help'.\n");
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageCases,
    testing::Values(
        UsageCase{"NoCommand", {}, "No command given."}, UsageCase{"JsonAlone", {"--json"}, "No command given."},
        UsageCase{"UnknownCommand", {"purge"}, "Unknown command \"purge\"."},
        UsageCase{"UnknownOption", {"list", "--all"}, "Unknown option \"--all\"."},
        UsageCase{"UnknownOptionWithValue", {"list", "--colour=red"}, "Unknown option \"--colour\"."},
        UsageCase{"SecondCommand", {"list", "stores"}, "Unexpected argument \"stores\"."},
        UsageCase{"MissingValue", {"list", "--browser"}, "--browser needs a value."},
        UsageCase{"RepeatedOption", {"list", "--domain", "a.test", "--domain=b.test"}, "--domain is given twice."},
        UsageCase{
            "OptionOfAnotherCommand", {"stores", "--browser", "Firefox"}, "--browser is not an option of stores."},
        UsageCase{"OptionBeforeItsCommand", {"--domain", "a.test", "stores"}, "--domain is not an option of stores."},
        UsageCase{"UnknownBrowser",
                  {"list", "--browser", "Netscape"},
                  "Unknown browser \"Netscape\"; the browsers are Google Chrome, Chromium, Brave, Microsoft Edge, "
                  "Vivaldi, Opera, Firefox, Firefox ESR, LibreWolf, Waterfox."},
        UsageCase{"EmptyDomain", {"list", "--domain="}, "--domain needs a domain, such as example.com."},
        UsageCase{"DotAloneIsNoDomain", {"list", "--domain", "."}, "--domain needs a domain, such as example.com."}));

TEST(Cli, HelpAndVersionPrintToStandardOutputAndSucceed) {
    const FixtureHome home;
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"list", "--help"}}) {
        const auto run = home.run(args);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out.starts_with("Usage: crumbwarden-cli [--json] COMMAND [OPTIONS]\n")) << run.out;
        for (const char* line : {"\n  stores ", "\n  list ", "\n    --browser NAME ", "\n    --domain DOMAIN ",
                                 "\n  2    the command line is wrong\n", "\n  3    a browser is running",
                                 "\n  1    an error stopped the run", "\n  0    done\n"})
            EXPECT_NE(run.out.find(line), std::string::npos) << line;
    }
    const auto version = home.run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("crumbwarden-cli [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

TEST(Cli, StoresNamesEachStoreWithItsCookieCountAndChangesNothing) {
    const FixtureHome home;
    const auto chromeBytes = test::readFileBytes(home / kChromeStore);
    const auto firefoxBytes = test::readFileBytes(home / kFirefoxStore);

    const auto table = home.run({"stores"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.err, "");
    EXPECT_EQ(table.out,
              "BROWSER        PROFILE  COOKIES  STORE\n"
              "Google Chrome  Default  2        " +
                  (home / kChromeStore) +
                  "\n"
                  "Firefox        default  3        " +
                  (home / kFirefoxStore) + "\n");

    const auto document = home.run({"stores", "--json"});
    EXPECT_EQ(document.exitStatus, 0);
    const json expected = {{"stores",
                            {{{"browser", "Google Chrome"},
                              {"profile", "Default"},
                              {"format", "chromium"},
                              {"path", home / kChromeStore},
                              {"cookies", 2}},
                             {{"browser", "Firefox"},
                              {"profile", "default"},
                              {"format", "firefox"},
                              {"path", home / kFirefoxStore},
                              {"cookies", 3}}}}};
    EXPECT_EQ(json::parse(document.out), expected);

    EXPECT_EQ(home.run({"list"}).exitStatus, 0);
    EXPECT_EQ(test::readFileBytes(home / kChromeStore), chromeBytes);
    EXPECT_EQ(test::readFileBytes(home / kFirefoxStore), firefoxBytes);
}

TEST(Cli, ListShowsEachCookiesRowAsStored) {
    const FixtureHome home;
    const auto table = home.run({"list"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.out,
              "BROWSER        PROFILE  HOST                 NAME     PATH\n"
              "Firefox        default  .tracker.example     _ga      /\n"
              "Firefox        default  shop.test            pref     /\n"
              "Firefox        default  a.b.tracker.example  sub      /x\n"
              "Google Chrome  Default  .tracker.example     id       /\n"
              "Google Chrome  Default  www.example.com      session  /app\n");

    const auto document = home.run({"--json", "list", "--domain", "b.tracker.example"});
    EXPECT_EQ(document.exitStatus, 0);
    const json expected = {{"cookies",
                            {{{"browser", "Firefox"},
                              {"profile", "default"},
                              {"store", home / kFirefoxStore},
                              {"host", "a.b.tracker.example"},
                              {"name", "sub"},
                              {"path", "/x"},
                              {"partition", "^partitionKey=(https,news.test)"}}}}};
    EXPECT_EQ(json::parse(document.out), expected);
}

struct FilterCase {
    const char* label;
    std::vector<std::string> args;
    std::vector<std::string> cookies;  // "browser host", in the order listed
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }

class FilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterCases, ListKeepsTheCookiesAsked) {
    const auto& c = GetParam();
    std::vector<std::string> args{"list", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = FixtureHome().run(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::vector<std::string> listed;
    const json document = json::parse(run.out);
    for (const auto& cookie : document.at("cookies"))
        listed.push_back(cookie.at("browser").get<std::string>() + " " + cookie.at("host").get<std::string>());
    EXPECT_EQ(listed, c.cookies);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterCases,
    testing::Values(
        FilterCase{"OneBrowserAnyCase",
                   {"--browser", "GOOGLE CHROME"},
                   {"Google Chrome .tracker.example", "Google Chrome www.example.com"}},
        FilterCase{"DomainTakesItsSubdomains",
                   {"--domain", "tracker.example"},
                   {"Firefox .tracker.example", "Firefox a.b.tracker.example", "Google Chrome .tracker.example"}},
        FilterCase{"DomainWithDotAndCapitals",
                   {"--domain=.Tracker.EXAMPLE"},
                   {"Firefox .tracker.example", "Firefox a.b.tracker.example", "Google Chrome .tracker.example"}},
        FilterCase{"NeverTheParent", {"--domain", "b.tracker.example"}, {"Firefox a.b.tracker.example"}},
        FilterCase{"OnlyAtALabelBoundary", {"--domain", "ample.com"}, {}},
        FilterCase{"BrowserAndDomain",
                   {"--domain", "tracker.example", "--browser", "firefox"},
                   {"Firefox .tracker.example", "Firefox a.b.tracker.example"}},
        FilterCase{"KnownBrowserWithoutStores", {"--browser", "Brave"}, {}}));

TEST(Cli, EmptyResultsSayNothingWasFound) {
    const test::TempDir home;
    const auto stores = runIn(home.path(), {"stores"});
    EXPECT_EQ(stores.exitStatus, 0);
    EXPECT_EQ(stores.out, "Cookie stores not found\n");
    EXPECT_EQ(runIn(home.path(), {"list"}).out, "Cookies not found\n");
    EXPECT_EQ(json::parse(runIn(home.path(), {"list", "--json"}).out), json::parse(R"({"cookies": []})"));
}

TEST(Cli, ControlCharactersOfACookieNeverReachTheTerminal) {
    const FixtureHome home;
    test::addChromeRows(home / kChromeStore, {{13300000000000003, "evil.test", "\x1b]0;owned\x07", "/\t", ""}});
    const auto run = home.run({"list", "--domain", "evil.test"});
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
              "Google Chrome  Default  evil.test  \\x1B]0;owned\\x07  /\\x09\n");
    const auto document = home.run({"list", "--domain", "evil.test", "--json"});
    EXPECT_EQ(json::parse(document.out).at("cookies").at(0).at("name"), "\x1b]0;owned\x07");
}

TEST(Cli, ADiscoveryErrorIsReportedTheOtherStoresListedAndTheRunFails) {
    const FixtureHome home;
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[General]\nVersion=2\n");
    const auto run = home.run({"stores"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "No Firefox profile is named in \"" + (home / ".mozilla/firefox/profiles.ini") + "\".\n");
    EXPECT_EQ(run.out,
              "BROWSER        PROFILE  COOKIES  STORE\n"
              "Google Chrome  Default  2        " +
                  (home / kChromeStore) + "\n");
}

TEST(Cli, ARunningBrowserStopsEveryCommandBeforeItReads) {
    const FixtureHome home;
    const test::RunningProgramCopy firefox("firefox-esr");
    for (const auto& args : std::vector<std::vector<std::string>>{{"stores"}, {"list", "--json"}}) {
        const auto run = home.run(args);
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_EQ(run.err,
                  "Running browsers detected! Please, save your work and close all your browsers to let program "
                  "manage cookies.\n\nRunning: Firefox ESR.\n");
        EXPECT_EQ(run.out, "");
    }
    // A wrong command line is told first.
    EXPECT_EQ(home.run({"list", "--bogus"}).exitStatus, 2);
}

}  // namespace
}  // namespace cw
