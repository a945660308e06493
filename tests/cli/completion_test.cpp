// The bash completion of crumbwarden-cli, run by bash as it completes a command line.
#include <gtest/gtest.h>

#include "platform/BrowserProcessNames.h"
#include "support/CommandRun.h"

namespace cw {
namespace {

// What the completion offers for the words typed, the last one being completed.
std::vector<std::string> completions(const std::vector<std::string>& words) {
    std::vector<std::string> argv{"/bin/bash", "-c",
                                  "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                                  "_crumbwarden_cli; printf '%s\\n' \"${COMPREPLY[@]}\"",
                                  "bash", CW_COMPLETION};
    argv.insert(argv.end(), words.begin(), words.end());
    const auto run = test::runCommand(argv);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::vector<std::string> offered;
    for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start) offered.push_back(run.out.substr(start, end - start));
    return offered;
}

struct Case {
    const char* label;
    std::vector<std::string> words;
    std::vector<std::string> offered;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class CompletionCases : public testing::TestWithParam<Case> {};

TEST_P(CompletionCases, OffersWhatFitsThePlace) {
    const auto& c = GetParam();
    EXPECT_EQ(completions(c.words), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Places, CompletionCases,
    testing::Values(
        Case{"Commands", {"crumbwarden-cli", ""}, {"stores", "list", "--json", "--help", "--version"}},
        Case{"CommandStarted", {"crumbwarden-cli", "li"}, {"list"}},
        Case{"ListOptions", {"crumbwarden-cli", "list", "--"}, {"--browser", "--domain", "--json", "--help"}},
        Case{"StoresOptionsAfterJson", {"crumbwarden-cli", "--json", "stores", ""}, {"--json", "--help"}},
        Case{"BrowserWithASpaceComesQuoted", {"crumbwarden-cli", "list", "--browser", "Go"}, {"Google\\ Chrome"}},
        Case{"DomainIsTheUsers", {"crumbwarden-cli", "list", "--domain", ""}, {}}));

TEST(Completion, OffersEveryBrowserTheGuardKnows) {
    std::vector<std::string> names;
    for (const auto& browser : platformBrowserProcessNames()) {
        std::string quoted;
        for (const char c : browser.browser) quoted += c == ' ' ? std::string("\\ ") : std::string(1, c);
        names.push_back(quoted);
    }
    EXPECT_EQ(completions({"crumbwarden-cli", "list", "--browser", ""}), names);
}

}  // namespace
}  // namespace cw
