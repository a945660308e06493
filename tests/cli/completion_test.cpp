// The bash completion of crumbwarden-cli, run by bash as it completes a command line.
#include <gtest/gtest.h>

#include "BashCompletion.h"
#include "inventory/BrowserTable.h"

namespace cw {
namespace {

// What the shipped script offers; see bashCompletions.
std::vector<std::string> completions(const std::vector<std::string>& words, const std::string& home = "") {
    // Forwards the typed words, whose last one is the word being completed, and the home directory
    // to the shared bash helper.
    return test::bashCompletions(CW_COMPLETION, words, home);
}

// label names the case in test output. words is the command line so far, and offered is the exact
// list expected, in order.
struct Case {
    const char* label;
    std::vector<std::string> words;
    std::vector<std::string> offered;
};

// Prints only the label, so a failing instance is named rather than dumped as vectors.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class CompletionCases : public testing::TestWithParam<Case> {};

TEST_P(CompletionCases, OffersWhatFitsThePlace) {
    const auto& c = GetParam();
    // Vector equality means the order of the offered words matters as well as their contents.
    EXPECT_EQ(completions(c.words), c.offered);
}

// A leading --json must not hide the command after it. Browser names with spaces come back with
// backslash-escaped spaces. Places where a domain of the user's own goes expect nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Places, CompletionCases,
    testing::Values(
        Case{"Commands",
             {"crumbwarden-cli", ""},
             {"stores", "list", "analyse", "clean", "restore", "keep", "lists", "--json", "--help", "--version"}},
        Case{"CommandStarted", {"crumbwarden-cli", "li"}, {"list", "lists"}},
        Case{"ListOptions", {"crumbwarden-cli", "list", "--"}, {"--browser", "--domain", "--json", "--help"}},
        Case{"StoresOptionsAfterJson", {"crumbwarden-cli", "--json", "stores", ""}, {"--json", "--help"}},
        Case{"BrowserWithASpaceComesQuoted",
             {"crumbwarden-cli", "list", "--browser", "Go"},
             {"Google\\ Chrome", "Google\\ Chrome\\ Beta", "Google\\ Chrome\\ Unstable"}},
        Case{"DomainIsTheUsers", {"crumbwarden-cli", "list", "--domain", ""}, {}},
        Case{"CleanOptions", {"crumbwarden-cli", "clean", "--"}, {"--dry-run", "--json", "--help"}},
        Case{"KeepActions", {"crumbwarden-cli", "keep", ""}, {"add", "remove", "list"}},
        Case{"KeepAddTakesTheUsersDomain", {"crumbwarden-cli", "keep", "add", ""}, {}},
        Case{"ListsUpdate", {"crumbwarden-cli", "lists", ""}, {"update"}},
        Case{"ListsUpdateOptions", {"crumbwarden-cli", "lists", "update", ""}, {"--json", "--help"}},
        Case{"RestoreWithoutBackups", {"crumbwarden-cli", "restore", ""}, {"--list", "--json", "--help"}},
        Case{"RestoreAfterAnId",
             {"crumbwarden-cli", "restore", "20260101-000000", ""},
             {"--list", "--json", "--help"}}));

// Only removal-<id>.sqlite files yield backup ids: "removal-20260103-090000-1.sqlite" gives
// "20260103-090000-1", and notes.txt gives none. From keep.list, comment lines and trailing "#
// ..." parts with their spaces are dropped.
TEST(Completion, OffersTheBackupsIdsAndTheKeptDomainsThereAre) {
    const test::TempDir home;
    test::writeFile(home / ".local/share/crumbwarden/backups/removal-20260102-103000.sqlite", "");
    test::writeFile(home / ".local/share/crumbwarden/backups/removal-20260103-090000-1.sqlite", "");
    test::writeFile(home / ".local/share/crumbwarden/backups/notes.txt", "");
    test::writeFile(home / ".config/crumbwarden/keep.list", "# banks\nbank.test\nmail.example  # work\n");
    // The typed prefix "2026" matches both backup ids.
    EXPECT_EQ(completions({"crumbwarden-cli", "restore", "2026"}, home.path()),
              (std::vector<std::string>{"20260102-103000", "20260103-090000-1"}));
    EXPECT_EQ(completions({"crumbwarden-cli", "keep", "remove", ""}, home.path()),
              (std::vector<std::string>{"bank.test", "mail.example"}));
}

TEST(Completion, OffersEveryBrowserTheTableKnows) {
    std::vector<std::string> names;
    for (const auto& browser : platformBrowsers()) {
        std::string quoted;
        for (const char c : browser.name) quoted += c == ' ' ? std::string("\\ ") : std::string(1, c);
        names.push_back(quoted);
    }
    EXPECT_EQ(completions({"crumbwarden-cli", "list", "--browser", ""}), names);
}

}  // namespace
}  // namespace cw
