// crumbwarden-cli run as a user runs it, over fixture homes: exit codes, messages, tables, JSON.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <thread>

#include "inventory/CookieLoad.h"
#include "platform/Settings.h"
#include "support/BrowserStores.h"
#include "support/FileBytes.h"
#include "support/ReferenceService.h"
#include "support/RemovalRunner.h"
#include "support/RunProgram.h"
#include "support/RunningProgramCopy.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using nlohmann::json;

const std::string kChromeStore = ".config/google-chrome/Default/Network/Cookies";
const std::string kFirefoxStore = ".mozilla/firefox/abc.default/cookies.sqlite";

// Runs the program as a user whose home is the folder given, with the XDG folders below it, in UTC,
// and with the variables given.
test::ProgramRun runIn(const std::filesystem::path& home, std::vector<std::string> args,
                       std::vector<std::pair<std::string, std::string>> environment = {}) {
    // CW_CLI, the program under test, goes in front as the first argument, so each caller passes
    // only the program's own words, such as {"list", "--json"}.
    args.insert(args.begin(), CW_CLI);
    // The fixed variables are appended after the caller's pairs. Each XDG variable is set to an
    // empty string, and the tests expect the program then to use .config/crumbwarden,
    // .local/share/crumbwarden and .cache/crumbwarden below HOME. TZ=UTC keeps printed times in
    // UTC.
    environment.insert(environment.end(), {{"HOME", home.string()},
                                           {"XDG_CONFIG_HOME", ""},
                                           {"XDG_DATA_HOME", ""},
                                           {"XDG_CACHE_HOME", ""},
                                           {"TZ", "UTC"}});
    // The returned run carries the exit status and the standard output and error text, which the
    // tests compare whole.
    return test::runCommand(args, environment);
}

// A home with a Chrome profile (two cookies, one partitioned) and a Firefox profile (three, one
// partitioned), and no XDG_CONFIG_HOME.
class FixtureHome {
public:
    // Each store's parent folders are made before the store is written into them. profiles.ini
    // names abc.default as a relative path, and that is the folder holding kFirefoxStore. The
    // program reaches the Firefox store through this file: a profiles.ini without a profile
    // section drops that store from the listing.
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
        // The Firefox rows are created with id, name, host and path only. Row 3 gets its partition
        // key afterwards, by SQL. The JSON listing shows the same string back, unchanged, as the
        // cookie's "partition".
        test::executeSql(home_ / kFirefoxStore,
                         "UPDATE moz_cookies SET originAttributes = '^partitionKey=(https,news.test)' WHERE id = 3");
    }

    // Runs the program with this fixture's temporary folder as HOME. Arguments and extra variables
    // are passed through to runIn.
    test::ProgramRun run(std::vector<std::string> args,
                         std::vector<std::pair<std::string, std::string>> environment = {}) const {
        return runIn(home_.path(), std::move(args), std::move(environment));
    }
    // Joins a relative path under the home and returns it as a string. Tests use it both to reach
    // files and to build the exact paths they expect in the program's output.
    std::string operator/(const std::string& below) const { return home_ / below; }

private:
    // The temporary folder that stands as the user's home for this fixture's lifetime.
    test::TempDir home_;
};

// One command line that must be refused. label names the case in test output, and sentence is the
// exact first line the program must print on standard error.
struct UsageCase {
    const char* label;
    std::vector<std::string> args;
    const char* sentence;
};

// Gives googletest the case's label to print in place of the whole struct when it names a
// parameter.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class UsageCases : public testing::TestWithParam<UsageCase> {};

// Every refused command line ends with exit status 2. Standard error holds the one sentence plus
// the help hint, and nothing goes to standard output.
TEST_P(UsageCases, ExitWithTwoAndOneSentence) {
    const auto& c = GetParam();
    // The TempDir is a temporary object, so it lives until the end of the whole expression. That
    // covers the synchronous run, so each case gets a fresh, empty home.
    const auto run = runIn(test::TempDir().path(), c.args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.errors, std::string(c.sentence) + "\nTry 'crumbwarden-cli --help'.\n");
    EXPECT_EQ(run.output, "");
}

// The cases show how the parser behaves. --json alone, or "--list" before any command, still
// counts as no command. An option given before its command is checked against that command. The =
// form and the separate-value form both count toward "given twice". An id holding path separators
// is refused as a usage error, before any backup is looked up.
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
                  "Unknown browser \"Netscape\"; the browsers are Google Chrome, Google Chrome Beta, Google Chrome "
                  "Unstable, Chromium, Brave, Microsoft Edge, Vivaldi, Opera, Firefox, Firefox ESR, LibreWolf, "
                  "Waterfox."},
        UsageCase{"EmptyDomain", {"list", "--domain="}, "--domain needs a domain, such as example.com."},
        UsageCase{"DotAloneIsNoDomain", {"list", "--domain", "."}, "--domain needs a domain, such as example.com."},
        UsageCase{"FlagWithAValue", {"clean", "--dry-run=yes"}, "--dry-run takes no value."},
        UsageCase{"DryRunOnAnotherCommand", {"list", "--dry-run"}, "--dry-run is not an option of list."},
        UsageCase{"ListAfterNoCommand", {"--list"}, "No command given."},
        UsageCase{"OperandOfACommandWithout", {"analyse", "now"}, "Unexpected argument \"now\"."},
        UsageCase{"KeepAlone", {"keep"}, "keep needs add, remove or list."},
        UsageCase{"KeepUnknownAction", {"keep", "drop"}, "keep needs add, remove or list, not \"drop\"."},
        UsageCase{"KeepAddWithoutDomain", {"keep", "add"}, "keep add needs a domain, such as example.com."},
        UsageCase{"KeepAddNoDomainName",
                  {"keep", "add", "a.test", "bad domain.test"},
                  "\"bad domain.test\" is no domain name, such as example.com."},
        UsageCase{"KeepListWithADomain", {"keep", "list", "a.test"}, "Unexpected argument \"a.test\"."},
        UsageCase{"RestoreAlone", {"restore"}, "restore needs a backup's id, or --list to list the backups."},
        UsageCase{
            "RestoreListAndAnId", {"restore", "--list", "20260101-000000"}, "Unexpected argument \"20260101-000000\"."},
        UsageCase{"RestoreIdThatIsAPath",
                  {"restore", "../../keep"},
                  "\"../../keep\" is no backup id; 'crumbwarden-cli restore --list' lists them."},
        UsageCase{"ListsAlone", {"lists"}, "lists needs update."},
        UsageCase{"ListsOtherWord", {"lists", "refresh"}, "lists needs update."}));

// The same usage text answers "--help", "-h" and "list --help". It must start with the usage line,
// go to standard output, and end the run with status 0.
TEST(Cli, HelpAndVersionPrintToStandardOutputAndSucceed) {
    const FixtureHome home;
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"list", "--help"}}) {
        const auto run = home.run(args);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(run.output.starts_with("Usage: crumbwarden-cli [--json] COMMAND [OPTIONS]\n")) << run.output;
        // Each line is searched for as a substring. That pins the command and option entries and
        // the exit-code table without fixing the rest of the help text.
        for (const char* line : {"\n  stores ", "\n  list ", "\n    --browser NAME ", "\n    --domain DOMAIN ",
                                 "\n  2    the command line is wrong\n", "\n  3    a browser is running",
                                 "\n  1    an error stopped the run", "\n  0    done\n"})
            EXPECT_NE(run.output.find(line), std::string::npos) << line;
    }
    // The version line must be the program name and four dot-separated numbers, followed by a
    // newline.
    const auto version = home.run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_TRUE(std::regex_match(version.output, std::regex("crumbwarden-cli [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.output;
}

TEST(Cli, StoresNamesEachStoreWithItsCookieCountAndChangesNothing) {
    const FixtureHome home;
    // The stores' bytes are taken before any command runs, so the checks at the end prove that
    // stores and list write nothing.
    const auto chromeBytes = test::readFileBytes(home / kChromeStore);
    const auto firefoxBytes = test::readFileBytes(home / kFirefoxStore);

    const auto table = home.run({"stores"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.errors, "");
    // Each column is as wide as its widest entry plus two spaces. "Google Chrome" is 13
    // characters, so BROWSER gets 15. The one-digit counts are padded to the 9 that "COOKIES" plus
    // two needs.
    EXPECT_EQ(table.output,
              "BROWSER        PROFILE  COOKIES  STORE\n"
              "Google Chrome  Default  2        " +
                  (home / kChromeStore) +
                  "\n"
                  "Firefox        default  3        " +
                  (home / kFirefoxStore) + "\n");

    // In JSON each store also carries its format, "chromium" or "firefox", and the cookie count is
    // a number, not text.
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
    EXPECT_EQ(json::parse(document.output), expected);

    // list also runs before the byte comparison, so reading every cookie row must leave both store
    // files unchanged.
    EXPECT_EQ(home.run({"list"}).exitStatus, 0);
    EXPECT_EQ(test::readFileBytes(home / kChromeStore), chromeBytes);
    EXPECT_EQ(test::readFileBytes(home / kFirefoxStore), firefoxBytes);
}

TEST(Cli, ListShowsEachCookiesRowAsStored) {
    const FixtureHome home;
    // No reputation service is set here. Only _ga gets a verdict, from its name; the other
    // cookies, including the Chrome .tracker.example one, stay "unknown". HOST is 21 wide because
    // "a.b.tracker.example" is 19 characters.
    const auto table = home.run({"list"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.output,
              "BROWSER        PROFILE  HOST                 NAME     PATH  VERDICT\n"
              "Firefox        default  .tracker.example     _ga      /     tracking\n"
              "Firefox        default  shop.test            pref     /     unknown\n"
              "Firefox        default  a.b.tracker.example  sub      /x    unknown\n"
              "Google Chrome  Default  .tracker.example     id       /     unknown\n"
              "Google Chrome  Default  www.example.com      session  /app  unknown\n");

    // --json works before the command as well as after it. The partition string appears in JSON
    // only, as stored; the table has no such column.
    const auto document = home.run({"--json", "list", "--domain", "b.tracker.example"});
    EXPECT_EQ(document.exitStatus, 0);
    const json expected = {{"cookies",
                            {{{"browser", "Firefox"},
                              {"profile", "default"},
                              {"store", home / kFirefoxStore},
                              {"host", "a.b.tracker.example"},
                              {"name", "sub"},
                              {"path", "/x"},
                              {"partition", "^partitionKey=(https,news.test)"},
                              {"verdict", "unknown"},
                              {"reason", ""}}}}};
    EXPECT_EQ(json::parse(document.output), expected);

    // The first-party Google Analytics cookie is tracking by its name, and says so.
    const auto analytics = json::parse(home.run({"list", "--json", "--domain", "tracker.example"}).output);
    EXPECT_EQ(analytics.at("cookies").at(0).at("verdict"), "tracking");
    EXPECT_EQ(analytics.at("cookies").at(0).at("reason"),
              "Google Analytics: _ga, an analytics cookie (Open Cookie Database)");
}

TEST(Cli, TheDryRunGivesEachCookiesVerdictAndReason) {
    const FixtureHome home;
    // Without a service, the dry run's JSON lists only the one cookie it would remove. The unknown
    // cookies have no action and are absent from the array.
    const auto run = home.run({"clean", "--dry-run", "--json"});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const json expected = {{"action", "remove"},
                           {"browser", "Firefox"},
                           {"profile", "default"},
                           {"host", ".tracker.example"},
                           {"name", "_ga"},
                           {"path", "/"},
                           {"verdict", "tracking"},
                           {"reason", "Google Analytics: _ga, an analytics cookie (Open Cookie Database)"}};
    EXPECT_EQ(json::parse(run.output).at("cookies"), json::array({expected}));
}

// One filter case: the extra arguments given after "list --json", and the cookies expected back.
struct FilterCase {
    const char* label;
    std::vector<std::string> args;
    std::vector<std::string> cookies;  // "browser host", in the order listed
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }

class FilterCases : public testing::TestWithParam<FilterCase> {};

// Compares cookies only by browser and host, in the order listed. An empty expected list means the
// program still succeeds and prints an empty array.
TEST_P(FilterCases, ListKeepsTheCookiesAsked) {
    const auto& c = GetParam();
    std::vector<std::string> args{"list", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // A fresh FixtureHome per case, alive until the run's full expression ends, so no case sees
    // another's changes.
    const auto run = FixtureHome().run(args);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::vector<std::string> listed;
    const json document = json::parse(run.output);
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
        FilterCase{"KnownBrowserWithoutStores", {"--browser", "Brave"}, {}},
        // Every name the stores command prints, those that run as another browser too.
        FilterCase{"BrowserThatRunsAsAnother", {"--browser", "Google Chrome Beta"}, {}}));

// A home with no browser folders: stores and list still exit 0. The table form prints one "not
// found" sentence, and JSON gives an empty array.
TEST(Cli, EmptyResultsSayNothingWasFound) {
    const test::TempDir home;
    const auto stores = runIn(home.path(), {"stores"});
    EXPECT_EQ(stores.exitStatus, 0);
    EXPECT_EQ(stores.output, "Cookie stores not found\n");
    EXPECT_EQ(runIn(home.path(), {"list"}).output, "Cookies not found\n");
    EXPECT_EQ(json::parse(runIn(home.path(), {"list", "--json"}).output), json::parse(R"({"cookies": []})"));
}

TEST(Cli, ControlCharactersOfACookieNeverReachTheTerminal) {
    const FixtureHome home;
    // The added row puts control bytes (escape and bell) in the name and a tab in the path, to
    // check what the table does with them.
    test::addChromeRows(home / kChromeStore, {{13300000000000003, "evil.test", "\x1b]0;owned\x07", "/\t", ""}});
    const auto run = home.run({"list", "--domain", "evil.test"});
    // The header is skipped by cutting at its first newline. Each control byte is printed as a
    // backslash escape with two upper-case hex digits, for example a tab as \x09. The column
    // widths come from the escaped text.
    EXPECT_EQ(run.output.substr(run.output.find('\n') + 1),
              "Google Chrome  Default  evil.test  \\x1B]0;owned\\x07  /\\x09  unknown\n");
    const auto document = home.run({"list", "--domain", "evil.test", "--json"});
    // JSON keeps the name's raw bytes. Escaping them is left to the JSON encoding, so a parser
    // gets the original name back.
    EXPECT_EQ(json::parse(document.output).at("cookies").at(0).at("name"), "\x1b]0;owned\x07");
}

TEST(Cli, ADiscoveryErrorIsReportedTheOtherStoresListedAndTheRunFails) {
    const FixtureHome home;
    // profiles.ini is rewritten without any profile section. The Firefox store can no longer be
    // found, while the Chrome store is still found from its fixed place.
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[General]\nVersion=2\n");
    const auto run = home.run({"stores"});
    EXPECT_EQ(run.exitStatus, 1);
    // The discovery error goes to standard error and the exit status is 1. The Chrome store is
    // still printed on standard output.
    EXPECT_EQ(run.errors, "No Firefox profile is named in \"" + (home / ".mozilla/firefox/profiles.ini") + "\".\n");
    EXPECT_EQ(run.output,
              "BROWSER        PROFILE  COOKIES  STORE\n"
              "Google Chrome  Default  2        " +
                  (home / kChromeStore) + "\n");
}

// A store that is there but cannot be read (locked, damaged) is named, never taken for one without
// cookies: the run fails, and the other stores are listed.
TEST(Cli, AStoreThatCannotBeReadIsNamedAndTheRunFails) {
    const FixtureHome home;
    // The text written over the Firefox store is not a database, so opening it fails. The message
    // carries the reader's own reason in parentheses.
    test::writeFile(home / kFirefoxStore, "this is not a database, just some text long enough to fill a header....");
    // list, analyse and clean --dry-run each read the cookies. For each of them, an unreadable
    // store makes the run fail rather than count as a store with no cookies.
    for (const auto& args : std::vector<std::vector<std::string>>{{"list"}, {"analyse"}, {"clean", "--dry-run"}}) {
        const auto run = home.run(args);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errors, "The cookie store \"" + (home / kFirefoxStore) +
                                  "\" cannot be read (file is not a database); its cookies are not listed.\n");
    }
    // With the Firefox rows gone, HOST narrows to 18: the widest host left is ".tracker.example",
    // 16 characters plus two.
    EXPECT_EQ(home.run({"list"}).output,
              "BROWSER        PROFILE  HOST              NAME     PATH  VERDICT\n"
              "Google Chrome  Default  .tracker.example  id       /     unknown\n"
              "Google Chrome  Default  www.example.com   session  /app  unknown\n");
}

TEST(Cli, ARunningBrowserStopsEveryCommandBeforeItReads) {
    const FixtureHome home;
    // While this object lives, the program sees Firefox ESR running. The expected message names it
    // by that display name.
    const test::RunningProgramCopy firefox("firefox-esr");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"stores"}, {"list", "--json"}, {"analyse"}, {"clean"}, {"clean", "--dry-run"}}) {
        const auto run = home.run(args);
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_EQ(run.errors,
                  "Running browsers detected! Please, save your work and close all your browsers to let program "
                  "manage cookies.\n\nRunning: Firefox ESR.\n");
        EXPECT_EQ(run.output, "");
    }
    // A wrong command line is told first.
    EXPECT_EQ(home.run({"list", "--bogus"}).exitStatus, 2);
}

TEST(Cli, KeepEditsTheKeepListAndLeavesTheUsersOwnLinesAlone) {
    const test::TempDir home;
    const auto keepFile = home / ".config/crumbwarden/keep.list";
    // The starting file has a comment line, a capitalised domain and a line that names no domain.
    // All three must stay as written.
    test::writeFile(keepFile, "# banks\nBank.test\nnot a domain\n");

    // The leading dot and the capitals of ".Shop.Example" are dropped before it is stored.
    // login.bank.test is not added because Bank.test already covers it. bank.test matches
    // Bank.test whatever the case.
    const auto add = runIn(home.path(), {"keep", "add", ".Shop.Example", "login.bank.test", "bank.test"});
    EXPECT_EQ(add.exitStatus, 0);
    EXPECT_EQ(add.output,
              "shop.example is on the keep list now.\n"
              "login.bank.test is kept already: the keep list holds bank.test.\n"
              "bank.test is on the keep list already.\n");
    // The line naming no domain is reported on standard error at each run that reads the file, not
    // only once.
    EXPECT_EQ(add.errors, "1 line of \"" + keepFile + "\" names no domain and is skipped.\n");
    // Only the new domain is appended, in its normalised form. No existing line is rewritten or
    // reordered.
    EXPECT_EQ(test::readFileBytes(keepFile), "# banks\nBank.test\nnot a domain\nshop.example\n");

    // Removing bank.test deletes the "Bank.test" line even though the case differs.
    // login.shop.example has no line of its own, so nothing is removed, and the answer says its
    // parent still keeps it.
    const auto remove = runIn(home.path(), {"keep", "remove", "bank.test", "login.shop.example"});
    EXPECT_EQ(remove.exitStatus, 0);
    EXPECT_EQ(remove.output,
              "bank.test is off the keep list now.\n"
              "login.shop.example is not on the keep list. Its cookies stay kept: the keep list holds "
              "shop.example.\n");
    EXPECT_EQ(test::readFileBytes(keepFile), "# banks\nnot a domain\nshop.example\n");

    // keep list prints only the domains, in file order. Comments and skipped lines are left out.
    EXPECT_EQ(runIn(home.path(), {"keep", "list"}).output, "shop.example\n");
    EXPECT_EQ(json::parse(runIn(home.path(), {"keep", "list", "--json"}).output),
              json::parse(R"({"keep": ["shop.example"], "skippedLines": 1})"));
    // With --json, keep add answers with the whole list after the change, in file order, and the
    // count of skipped lines.
    EXPECT_EQ(json::parse(runIn(home.path(), {"--json", "keep", "add", "a.test"}).output),
              json::parse(R"({"keep": ["shop.example", "a.test"], "skippedLines": 1})"));
}

TEST(Cli, KeepStartsTheListWhenThereIsNoneAndSaysWhenItCannotReadIt) {
    const test::TempDir home;
    // With no keep file, keep list reports an empty list and does not create the file or its
    // folders.
    EXPECT_EQ(runIn(home.path(), {"keep", "list"}).output, "The keep list is empty\n");
    EXPECT_FALSE(std::filesystem::exists(home / ".config/crumbwarden/keep.list")) << "listing writes nothing";
    // keep add creates the missing folders and the file, and writes the one domain followed by a
    // newline.
    EXPECT_EQ(runIn(home.path(), {"keep", "add", "a.test"}).exitStatus, 0);
    EXPECT_EQ(test::readFileBytes(home / ".config/crumbwarden/keep.list"), "a.test\n");

    std::filesystem::remove(home / ".config/crumbwarden/keep.list");
    // A folder stands where the keep file should be, so the list cannot be read. keep add must
    // fail with status 1 rather than start a new list.
    std::filesystem::create_directory(home / ".config/crumbwarden/keep.list");
    const auto run = runIn(home.path(), {"keep", "add", "b.test"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(run.errors.starts_with("The list of sites to keep cannot be read: ")) << run.errors;
    EXPECT_EQ(run.output, "");
}

// The tracker lists as a list address serves them: both shipped lists in one, so that it holds as
// many host rules as either.
std::string servedLists() {
    // CW_TRACKER_LISTS_DIR is the folder of the shipped list files that the test reads. Joining
    // the two gives one text that the service then serves for both list addresses.
    return test::readFileBytes(std::string(CW_TRACKER_LISTS_DIR) + "/easyprivacy.txt") +
           test::readFileBytes(std::string(CW_TRACKER_LISTS_DIR) + "/easylist.txt");
}

TEST(Cli, ListsUpdateFetchesBothListsEveryTimeItIsAsked) {
    // The test skips itself when the build has no reference service to serve the lists from.
    if (!test::ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    test::ReferenceService service;
    // The environment variables redirect both list addresses to the local service and add its
    // certificate authority file, so https works against it.
    const std::vector<std::pair<std::string, std::string>> addresses{
        {"CRUMBWARDEN_EASYPRIVACY_URL", service.httpsBaseUrl() + "/lists/easyprivacy.txt"},
        {"CRUMBWARDEN_EASYLIST_URL", service.httpsBaseUrl() + "/lists/easylist.txt"},
        {"CRUMBWARDEN_EXTRA_CA_FILE", service.caFile()}};
    const test::TempDir home;
    const auto cache = home / ".cache/crumbwarden/lists";
    const auto lists = servedLists();
    service.setTrackerList(lists);

    // The cache folder is expected below HOME at .cache/crumbwarden/lists. Each list reports its
    // own line, in the order easyprivacy then easylist.
    const auto run = runIn(home.path(), {"lists", "update"}, addresses);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, "easyprivacy.txt: a fresh copy is stored in \"" + cache +
                              "\".\neasylist.txt: a fresh copy is stored in \"" + cache + "\".\n");
    EXPECT_EQ(test::readFileBytes(cache + "/easyprivacy.txt"), lists);
    EXPECT_EQ(test::readFileBytes(cache + "/easylist.txt"), lists);

    // Asked again within the week, it fetches again; a list that fails keeps its copy.
    service.setFault("kind=status&code=503&path=/lists/easylist.txt");
    const auto again = runIn(home.path(), {"lists", "update", "--json"}, addresses);
    EXPECT_EQ(again.exitStatus, 1);
    // The count of 2 shows easyprivacy was fetched both times.
    EXPECT_EQ(service.requestCount("/lists/easyprivacy.txt"), 2);
    // A failed list gives exit status 1. Its message carries the HTTP status line and adds that
    // the cached copy still serves. In JSON the same failure text has no such tail.
    EXPECT_EQ(again.errors,
              "easylist.txt cannot be refreshed: HTTP/1.1 503 Service Unavailable The copy there still serves.\n");
    const json expected = {{"lists",
                            {{{"name", "easyprivacy.txt"},
                              {"url", service.httpsBaseUrl() + "/lists/easyprivacy.txt"},
                              {"updated", true},
                              {"failure", nullptr}},
                             {{"name", "easylist.txt"},
                              {"url", service.httpsBaseUrl() + "/lists/easylist.txt"},
                              {"updated", false},
                              {"failure", "easylist.txt cannot be refreshed: HTTP/1.1 503 Service Unavailable"}}}}};
    EXPECT_EQ(json::parse(again.output), expected);
    // The failed fetch leaves the earlier copy of easylist.txt as it was.
    EXPECT_EQ(test::readFileBytes(cache + "/easylist.txt"), lists);
}

TEST(Cli, ListsUpdateRefusesAnAddressThatIsNotHttps) {
    const test::TempDir home;
    // One address is plain http and one is a file URL. Both are refused before any request is
    // made.
    const auto run = runIn(home.path(), {"lists", "update"},
                           {{"CRUMBWARDEN_EASYPRIVACY_URL", "http://127.0.0.1:9/easyprivacy.txt"},
                            {"CRUMBWARDEN_EASYLIST_URL", "file:///etc/passwd"}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors,
              "The tracker list easyprivacy.txt is fetched over https only, not from "
              "\"http://127.0.0.1:9/easyprivacy.txt\". The copy there still serves.\n"
              "The tracker list easylist.txt is fetched over https only, not from \"file:///etc/passwd\". The copy "
              "there still serves.\n");
    // Neither list was fetched, so the cache folder is never created.
    EXPECT_FALSE(std::filesystem::exists(home / ".cache/crumbwarden"));
}

// Removes the cookies of tracker.example from the fixture home's stores as the window does, which
// leaves a backup of them in the home's backup folder.
void removeTrackerCookies(const FixtureHome& home) {
    // The cookie table is built directly from both fixture stores, outside the program, so the
    // tests below have a backup to restore from.
    CookieTable table;
    table.addStore({StoreFormat::Chromium, "Google Chrome", "Default", home / kChromeStore});
    table.addStore({StoreFormat::Firefox, "Firefox", "default", home / kFirefoxStore});
    readCookies(table, "", {});
    // Any record whose domain contains "tracker.example" is marked tracking. That takes
    // .tracker.example from both stores and a.b.tracker.example from Firefox: 2 Firefox cookies
    // and 1 Chrome cookie, the counts the backup listing must show.
    for (const RecordId id : table.allRecords())
        if (table.record(id).domain.find("tracker.example") != std::string::npos)
            table.setVerdict(id, Severity::Tracking, "Tracking cookie");
    // The removal runs with an empty keep list. An empty backup path would mean no backup was
    // written, and the restore tests would have nothing to work on.
    ASSERT_FALSE(test::runRemoval(table, KeepList(), home / ".local/share/crumbwarden/backups").backupPath.empty());
}

TEST(Cli, RestoreListsTheBackupsAndPutsOneBackLeavingACookieWhosePlaceIsTaken) {
    const FixtureHome home;
    // The Firefox rows are dumped before removal. The test later compares against this dump to
    // tell whether the restore put them back exactly.
    const auto firefoxBefore = test::dumpRows(home / kFirefoxStore, "moz_cookies");
    removeTrackerCookies(home);
    const auto backups = home.run({"restore", "--list", "--json"});
    ASSERT_EQ(backups.exitStatus, 0) << backups.errors;
    const auto backup = json::parse(backups.output).at("backups").at(0);
    const auto id = backup.at("id").get<std::string>();
    // The id is a date, a dash and a time. created is rebuilt from it by slicing, and the dash at
    // index 8 is skipped: 20260101-000000 becomes 2026-01-01T00:00:00Z.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{8}-[0-9]{6}"))) << id;
    const json expected = {
        {"id", id},
        {"created", id.substr(0, 4) + "-" + id.substr(4, 2) + "-" + id.substr(6, 2) + "T" + id.substr(9, 2) + ":" +
                        id.substr(11, 2) + ":" + id.substr(13, 2) + "Z"},
        {"path", home / (".local/share/crumbwarden/backups/removal-" + id + ".sqlite")},
        {"profiles",
         {{{"browser", "Firefox"}, {"profile", "default"}, {"cookies", 2}, {"toRestore", 2}},
          {{"browser", "Google Chrome"}, {"profile", "Default"}, {"cookies", 1}, {"toRestore", 1}}}}};
    EXPECT_EQ(backup, expected);
    const auto created = backup.at("created").get<std::string>();
    // The table splits created into its date (the first 10 characters) and its time (8 characters
    // from index 11). The trailing Z is dropped.
    EXPECT_EQ(home.run({"restore", "--list"}).output,
              "ID               CREATED              COOKIES  TO RESTORE  FROM\n" + id + "  " + created.substr(0, 10) +
                  " " + created.substr(11, 8) + "  3        3           Firefox (default), Google Chrome (Default)\n");

    {
        // The guard comes first: while a browser runs, nothing is put back.
        const test::RunningProgramCopy chrome("chrome");
        // The running-browser guard is checked before any write. Status 3 comes with Chrome named,
        // and the Firefox rows still differ from their state before removal.
        const auto stopped = home.run({"restore", id});
        EXPECT_EQ(stopped.exitStatus, 3);
        EXPECT_NE(stopped.errors.find("Running: Google Chrome."), std::string::npos) << stopped.errors;
        EXPECT_NE(test::dumpRows(home / kFirefoxStore, "moz_cookies"), firefoxBefore);
    }

    // The browser set the Chrome cookie again since: the backup's copy is left, and said to be.
    test::addChromeRows(home / kChromeStore, {{13300000000000009, ".tracker.example", "id", "/", ""}});
    const auto restore = home.run({"restore", id});
    // Status 4 means part of the backup could not go back. The 2 Firefox cookies are restored, and
    // the Chrome one is counted as left because its place is taken.
    EXPECT_EQ(restore.exitStatus, 4);
    EXPECT_EQ(restore.output,
              "Restored 2 cookies. 1 was left: another cookie with the same name has taken its place.\n");
    EXPECT_EQ(test::dumpRows(home / kFirefoxStore, "moz_cookies"), firefoxBefore);

    // Its place free again, it comes back, and nothing else twice.
    test::executeSql(home / kChromeStore, "DELETE FROM cookies WHERE creation_utc = 13300000000000009");
    const auto again = home.run({"restore", id, "--json"});
    EXPECT_EQ(again.exitStatus, 0) << again.errors;
    // Only the Chrome cookie is restored this time. The Firefox cookies already put back are not
    // tried again, so nothing counts as alreadyThere.
    EXPECT_EQ(json::parse(again.output), json({{"backup", id},
                                               {"restored", 1},
                                               {"alreadyThere", 0},
                                               {"taken", 0},
                                               {"refused", json::array()},
                                               {"stopped", false}}));
    // Profile index 1 is Google Chrome in the listing's order. Its toRestore drops to 0 once the
    // last cookie is back.
    EXPECT_EQ(json::parse(home.run({"restore", "--list", "--json"}).output)
                  .at("backups")
                  .at(0)
                  .at("profiles")
                  .at(1)
                  .at("toRestore"),
              0);
}

TEST(Cli, RestoreShowsItsProgressOnATerminal) {
    const FixtureHome home;
    removeTrackerCookies(home);
    const auto id =
        json::parse(home.run({"restore", "--list", "--json"}).output).at("backups").at(0).at("id").get<std::string>();
    // runOnTerminal gives the program a terminal, so it shows progress. The environment is built
    // here by hand, without TZ.
    const auto run = test::runOnTerminal(
        {CW_CLI, "restore", id},
        {{"HOME", home / ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // Each progress update starts with a carriage return and an erase-line sequence, so it
    // overwrites the last one on standard error.
    EXPECT_NE(run.errors.find("\r\x1b[KRestoring cookies: 3 of 3"), std::string::npos) << run.errors;
    // The run ends by erasing the progress line, leaving the terminal's line empty.
    EXPECT_TRUE(run.errors.ends_with("\r\x1b[K")) << run.errors;
}

TEST(Cli, RestoreOfAnIdWithoutABackupFails) {
    const FixtureHome home;
    // Before any removal the backup folder is empty or missing, and restore --list says so in one
    // sentence.
    EXPECT_EQ(home.run({"restore", "--list"}).output, "Backups not found\n");
    // An id with the right form but no backup behind it is a run error, status 1, not a usage
    // error.
    const auto run = home.run({"restore", "20260101-000000"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, "No backup has the id \"20260101-000000\"; 'crumbwarden-cli restore --list' lists them.\n");
}

// The environment that points the program at a reference service.
std::vector<std::pair<std::string, std::string>> serviceOf(const test::ReferenceService& service) {
    // Gives the analysis service's address and the certificate authority file the program needs to
    // reach it over https.
    return {{"CRUMBWARDEN_ANALYSIS_SERVICE_URL", service.analysisServiceUrl()},
            {"CRUMBWARDEN_EXTRA_CA_FILE", service.caFile()}};
}

TEST(Cli, AnalyseJudgesByTheShippedListsWhereNoServiceIsSet) {
    // The test skips itself when the build carries a service address, because analyse would ask
    // that service instead of using the lists.
    if (!buildTimeSettings().analysisServiceUrl.empty()) GTEST_SKIP() << "this build sets a reputation service";
    const test::TempDir home;
    const auto store = home / kChromeStore;
    std::filesystem::create_directories(std::filesystem::path(store).parent_path());
    // The two demdex.net hosts check that a subdomain is judged by its parent's list rule.
    // shop.test is absent from the lists and stays unknown.
    test::createChromeStore(store, {{13300000000000001, ".demdex.net", "UID", "/", ""},
                                    {13300000000000002, "dpm.demdex.net", "UIDR", "/", ""},
                                    {13300000000000003, "shop.test", "cart", "/", ""}});
    const auto bytes = test::readFileBytes(store);
    // One domain is reported per host, without the leading dot. Both demdex hosts give the same
    // rule as their reason.
    const auto run = runIn(home.path(), {"analyse", "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json expected = {
        {"source", "lists"},
        {"domains",
         {{{"domain", "demdex.net"},
           {"verdict", "tracking"},
           {"cookies", 1},
           {"reason", "EasyPrivacy: demdex.net"}},
          {{"domain", "dpm.demdex.net"},
           {"verdict", "tracking"},
           {"cookies", 1},
           {"reason", "EasyPrivacy: demdex.net"}},
          {{"domain", "shop.test"}, {"verdict", "unknown"}, {"cookies", 1}, {"reason", "Unknown"}}}}};
    EXPECT_EQ(json::parse(run.output), expected);
    // analyse only reads: the store's bytes are unchanged.
    EXPECT_EQ(test::readFileBytes(store), bytes);
}

// The reference service's verdicts for the command line's service runs.
test::ReferenceServiceOptions serviceVerdicts() {
    // Verdicts the service hands out, one line per domain, as a domain and a number. Domains not
    // named here get no verdict from the service.
    test::ReferenceServiceOptions options;
    options.verdicts = "tracker.example 2\nshop.test 1\n";
    return options;
}

TEST(Cli, AnalyseAsksTheServiceTheEnvironmentNames) {
    if (!test::ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    test::ReferenceService service(serviceVerdicts());
    const FixtureHome home;
    // serviceOf points the program at this service for this run only.
    const auto run = home.run({"analyse"}, serviceOf(service));
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Tracking first, then safe and unknown; each domain once, as its cookies' hosts name it.
    EXPECT_EQ(run.output,
              "DOMAIN               VERDICT   COOKIES  REASON\n"
              "tracker.example      tracking  2        Tracking cookie\n"
              "a.b.tracker.example  tracking  1        Tracking cookie\n"
              "shop.test            safe      1        Safe cookie\n"
              "example.com          unknown   1        Unknown\n");
    // All four domains go to the service in a single request.
    EXPECT_EQ(service.requestCount("/cookies/"), 1);
}

// A home judged by the service: the cookies of tracker.example are tracking, shop.test's safe.
class JudgedHome : public testing::Test {
protected:
    // When the service is missing the test skips here, before it is made. service_ then stays
    // empty, and the test body does not run.
    void SetUp() override {
        if (!test::ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
        service_ = std::make_unique<test::ReferenceService>(
            serviceVerdicts());
    }

    // Every run in these tests goes to the same service, so its request counts and faults carry
    // across the runs of one test.
    test::ProgramRun run(std::vector<std::string> args) const {
        return home_.run(std::move(args), serviceOf(*service_));
    }
    // Returns the rows a query yields from one store of the home, so tests can see which cookies a
    // clean left.
    std::vector<std::string> hosts(const std::string& store, const std::string& sql) const {
        return test::SqliteFile(home_ / store).rows(sql);
    }

    FixtureHome home_;
    std::unique_ptr<test::ReferenceService> service_;
};

TEST_F(JudgedHome, DryRunSaysWhatWouldGoAndChangesNothing) {
    // Keeping b.tracker.example covers a.b.tracker.example, so that tracking cookie is shown as
    // "keep". The other two tracking cookies are "remove".
    test::writeFile(home_ / ".config/crumbwarden/keep.list", "b.tracker.example\n");
    const auto chrome = test::readFileBytes(home_ / kChromeStore);
    const auto firefox = test::readFileBytes(home_ / kFirefoxStore);
    const auto run = this->run({"clean", "--dry-run"});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output,
              "ACTION  BROWSER        PROFILE  HOST                 NAME  PATH\n"
              "remove  Firefox        default  .tracker.example     _ga   /\n"
              "keep    Firefox        default  a.b.tracker.example  sub   /x\n"
              "remove  Google Chrome  Default  .tracker.example     id    /\n"
              "Would remove 2 tracking cookies. 1 kept at your request. Nothing was changed.\n");
    // The dry run leaves both stores byte for byte unchanged and makes no backup folder either.
    EXPECT_EQ(test::readFileBytes(home_ / kChromeStore), chrome);
    EXPECT_EQ(test::readFileBytes(home_ / kFirefoxStore), firefox);
    EXPECT_FALSE(std::filesystem::exists(home_ / ".local/share/crumbwarden")) << "no backup either";
}

TEST_F(JudgedHome, CleanRemovesTheTrackingCookiesButTheKeptOnesAndRestoreBringsThemBack) {
    test::writeFile(home_ / ".config/crumbwarden/keep.list", "b.tracker.example\n");
    const auto firefoxBefore = test::dumpRows(home_ / kFirefoxStore, "moz_cookies");
    const auto chromeBefore = test::dumpRows(home_ / kChromeStore, "cookies");

    // Both .tracker.example cookies are removed. a.b.tracker.example stays because of the keep
    // list, and the summary names the new backup's id.
    const auto clean = run({"clean"});
    EXPECT_EQ(clean.exitStatus, 0) << clean.errors;
    EXPECT_EQ(clean.errors, "");
    const std::regex summary(
        "Removed 2 tracking cookies\\. 1 kept at your request\\. Their backup is "
        "([0-9]{8}-[0-9]{6})\\.\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(clean.output, match, summary)) << clean.output;
    EXPECT_EQ(hosts(kFirefoxStore, "SELECT host FROM moz_cookies ORDER BY id"),
              (std::vector<std::string>{"shop.test", "a.b.tracker.example"}));
    EXPECT_EQ(hosts(kChromeStore, "SELECT host_key FROM cookies"), std::vector<std::string>{"www.example.com"});

    // Nothing tracking is left to remove: no new backup.
    const auto again = run({"--json", "clean"});
    EXPECT_EQ(again.exitStatus, 0) << again.errors;
    EXPECT_EQ(json::parse(again.output),
              json::parse(R"({"dryRun": false, "removed": 0, "kept": 1, "left": 0, "backup": null})"));

    // match[1] is the id captured from the first clean's summary. Restoring it brings back both
    // removed cookies, with rows equal to those dumped before.
    const auto restore = run({"restore", match[1]});
    EXPECT_EQ(restore.exitStatus, 0) << restore.errors;
    EXPECT_EQ(restore.output, "Restored 2 cookies.\n");
    EXPECT_EQ(test::dumpRows(home_ / kFirefoxStore, "moz_cookies"), firefoxBefore);
    EXPECT_EQ(test::dumpRows(home_ / kChromeStore, "cookies"), chromeBefore);
}

// The keep list is read once the cookies are judged, right before it is used; lines that keep
// nothing are told, and a byte-order mark before the first entry takes nothing from it.
TEST_F(JudgedHome, CleanReadsTheKeepListWhenItUsesItAndTellsTheLinesItSkips) {
    const auto keepFile = home_ / ".config/crumbwarden/keep.list";
    // The file starts with a UTF-8 byte-order mark. The first entry must still keep
    // b.tracker.example, while the URL on the second line counts as a line naming no domain.
    test::writeFile(keepFile,
                    "\xEF\xBB\xBF"
                    "b.tracker.example\nhttps://tracker.example/\n");
    const std::string notice = "1 line of \"" + keepFile + "\" names no domain and is skipped.\n";
    // The dry run and the real clean both read the list and print the same notice, and each keeps
    // one cookie.
    const auto dryRun = run({"clean", "--dry-run", "--json"});
    EXPECT_EQ(dryRun.exitStatus, 0);
    EXPECT_EQ(dryRun.errors, notice);
    EXPECT_EQ(json::parse(dryRun.output).at("kept"), 1);

    const auto clean = run({"clean", "--json"});
    EXPECT_EQ(clean.exitStatus, 0);
    EXPECT_EQ(clean.errors, notice);
    EXPECT_EQ(json::parse(clean.output).at("kept"), 1);
    // Only the two .tracker.example cookies went: the kept subdomain cookie is still in the
    // Firefox store.
    EXPECT_EQ(hosts(kFirefoxStore, "SELECT host FROM moz_cookies ORDER BY id"),
              (std::vector<std::string>{"shop.test", "a.b.tracker.example"}));
}

// Its target on a volume not mounted yet: the list is not taken for an empty one.
TEST_F(JudgedHome, AKeepListLinkedToAMissingFileStopsTheCleanBeforeAnyChange) {
    const auto keepFile = home_ / ".config/crumbwarden/keep.list";
    std::filesystem::create_directories(std::filesystem::path(keepFile).parent_path());
    // The keep file is a link to a path that does not exist. The program must not treat it as an
    // empty list.
    std::filesystem::create_symlink("/nonexistent/crumbwarden/keep.list", keepFile);
    const auto firefox = test::readFileBytes(home_ / kFirefoxStore);
    // Both the real and the dry clean stop with status 1 and print nothing to standard output. The
    // message names the link and its missing target.
    for (const auto& args : std::vector<std::vector<std::string>>{{"clean"}, {"clean", "--dry-run"}}) {
        const auto clean = run(args);
        EXPECT_EQ(clean.exitStatus, 1);
        EXPECT_EQ(clean.output, "");
        EXPECT_EQ(clean.errors, "The list of sites to keep cannot be read: \"" + keepFile +
                                    "\" is a link to \"/nonexistent/crumbwarden/keep.list\", which does not exist.\n");
    }
    // Nothing was removed and no backup folder was made, so the stop came before any write.
    EXPECT_EQ(test::readFileBytes(home_ / kFirefoxStore), firefox);
    EXPECT_FALSE(std::filesystem::exists(home_ / ".local/share/crumbwarden")) << "no backup either";
}

// The guard looks again right before the first write, as the window does before each phase.
TEST_F(JudgedHome, ABrowserStartedDuringTheAnalysisStopsTheCleanBeforeItWrites) {
    // The analysis request is held back by the service, which gives the test time to start a
    // browser while it waits.
    service_->setFault("kind=delay&ms=1000&path=/cookies/");
    const auto chrome = test::readFileBytes(home_ / kChromeStore);
    const auto firefox = test::readFileBytes(home_ / kFirefoxStore);
    auto environment = serviceOf(*service_);
    environment.insert(environment.end(),
                       {{"HOME", home_ / ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}});
    // The optional keeps the started copy running until the end of the test, after the clean has
    // ended.
    std::optional<test::RunningProgramCopy> firefoxStarted;
    // The callback waits until the service has received the analysis request, so the browser
    // starts after the first guard check has passed.
    const auto clean = test::runCommand({CW_CLI, "clean"}, environment, [&](pid_t) {
        while (service_->requestCount("/cookies/") == 0) std::this_thread::yield();
        firefoxStarted.emplace("firefox");
    });
    // The later check before writing catches Firefox: status 3, nothing on standard output, both
    // stores unchanged.
    EXPECT_EQ(clean.exitStatus, 3);
    EXPECT_EQ(clean.errors,
              "Running browsers detected! Please, save your work and close all your browsers to let program "
              "manage cookies.\n\nRunning: Firefox.\n");
    EXPECT_EQ(clean.output, "");
    EXPECT_EQ(test::readFileBytes(home_ / kChromeStore), chrome);
    EXPECT_EQ(test::readFileBytes(home_ / kFirefoxStore), firefox);
}

TEST_F(JudgedHome, CookiesTheRunMeantToRemoveButLeftEndItWithFour) {
    // A second name for the Chrome store: it is read but never written.
    std::filesystem::create_hard_link(home_ / kChromeStore, home_ / "Cookies.copy");
    const auto chrome = test::readFileBytes(home_ / kChromeStore);
    // The dry run tells it by the store's link count, without opening it.
    const auto dryRun = run({"clean", "--dry-run"});
    EXPECT_EQ(dryRun.exitStatus, 0) << dryRun.errors;
    // The Chrome tracking cookie shows as "leave" and is counted apart from the removals. With no
    // keep list, a.b.tracker.example is now removed.
    EXPECT_EQ(dryRun.output,
              "ACTION  BROWSER        PROFILE  HOST                 NAME  PATH\n"
              "remove  Firefox        default  .tracker.example     _ga   /\n"
              "remove  Firefox        default  a.b.tracker.example  sub   /x\n"
              "leave   Google Chrome  Default  .tracker.example     id    /\n"
              "Would remove 2 tracking cookies. 1 would be left: its cookie store has more than one name (a hard "
              "link), so it is only read. Nothing was changed.\n");
    EXPECT_EQ(json::parse(run({"clean", "--dry-run", "--json"}).output).at("left"), 1);
    const auto clean = run({"clean", "--json"});
    // Status 4 means the run left cookies it meant to remove. The Chrome store's bytes are
    // unchanged, while Firefox keeps only shop.test.
    EXPECT_EQ(clean.exitStatus, 4) << clean.errors;
    const auto document = json::parse(clean.output);
    EXPECT_EQ(document.at("removed"), 2);
    EXPECT_EQ(document.at("left"), 1);
    EXPECT_EQ(test::readFileBytes(home_ / kChromeStore), chrome);
    EXPECT_EQ(hosts(kFirefoxStore, "SELECT host FROM moz_cookies"), std::vector<std::string>{"shop.test"});
}

TEST_F(JudgedHome, AFailedAnalysisRemovesNothing) {
    // The service answers the analysis with status 500.
    service_->setFault("kind=status&code=500&path=/cookies/");
    const auto firefox = test::readFileBytes(home_ / kFirefoxStore);
    // A failed analysis stops the clean with status 1. The error text holds the status code, and
    // no store is changed.
    const auto clean = run({"clean"});
    EXPECT_EQ(clean.exitStatus, 1);
    EXPECT_EQ(clean.output, "");
    EXPECT_NE(clean.errors.find("500"), std::string::npos) << clean.errors;
    EXPECT_EQ(test::readFileBytes(home_ / kFirefoxStore), firefox);
}

TEST_F(JudgedHome, CtrlCStopsTheRunAtTheNextSafePointAndSaysHowFarItGot) {
    // The analysis's request takes a while: Ctrl-C comes while it is under way.
    service_->setFault("kind=delay&ms=3000&path=/cookies/");
    const auto firefox = test::readFileBytes(home_ / kFirefoxStore);
    std::vector<std::string> args{CW_CLI, "clean"};
    auto environment = serviceOf(*service_);
    environment.insert(environment.end(),
                       {{"HOME", home_ / ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}});
    // The interrupt is sent once the analysis request has reached the service, while its answer is
    // still held back.
    const auto run = test::runCommand(args, environment, [&](pid_t pid) {
        while (service_->requestCount("/cookies/") == 0) std::this_thread::yield();
        kill(pid, SIGINT);
    });
    // Status 130 comes with a sentence on how far the analysis got. Nothing goes to standard
    // output, and the Firefox store is unchanged.
    EXPECT_EQ(run.exitStatus, 130);
    EXPECT_EQ(run.errors, "Stopped at domain 4 of 4 of the analysis; nothing was removed.\n");
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(test::readFileBytes(home_ / kFirefoxStore), firefox);
}

TEST_F(JudgedHome, AProgressLineShowsOnATerminalAndIsClearedAfterwards) {
    auto environment = serviceOf(*service_);
    environment.insert(environment.end(),
                       {{"HOME", home_ / ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}});
    // A dry run on a terminal still shows progress on standard error. The service answers without
    // delay here.
    const auto run = test::runOnTerminal({CW_CLI, "clean", "--dry-run"}, environment);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // The first and the last figures show whatever the pace; those between at most ten times a second.
    EXPECT_NE(run.errors.find("\r\x1b[KReading cookie stores: 3 of 3"), std::string::npos) << run.errors;
    // The analysis progress starts at 0 of 4, one count for each domain judged.
    EXPECT_NE(run.errors.find("\r\x1b[KAnalysing domains: 0 of 4"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.errors.ends_with("\r\x1b[K")) << run.errors;
}

}  // namespace
}  // namespace cw
