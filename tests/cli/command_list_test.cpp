// The commands --help lists, which the program makes from its registry, against those its man page
// describes and its bash completion offers: a command or option added to one and not the others
// fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BashCompletion.h"
#include "support/FileBytes.h"

namespace cw {
namespace {

// A way to call a command as a command list gives it ("keep add DOMAIN..."), with the options listed
// under it ("--browser NAME").
struct Entry {
    std::string words;
    std::vector<std::string> options;

    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* os) {
    *os << '"' << entry.words << '"';
    for (const auto& option : entry.options) *os << " [" << option << ']';
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string commandOf(const Entry& entry) { return wordsOf(entry.words).front(); }

// --help's command list: a line indented by two spaces is a way to call a command, one indented by
// four an option of it, each up to the two spaces before its description; a description's second
// line is indented further.
std::vector<Entry> helpEntries() {
    const auto run = test::runCommand({CW_CLI, "--help"});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const auto lines = linesOf(run.output);
    std::vector<Entry> entries;
    auto line = std::find(lines.begin(), lines.end(), "Commands:");
    EXPECT_NE(line, lines.end()) << run.output;
    for (; line < lines.end() && !line->empty(); ++line) {
        const auto start = line->find_first_not_of(' ');
        const std::string words = line->substr(start, line->find("  ", start) - start);
        if (start == 2) entries.push_back({words, {}});
        if (start == 4 && !entries.empty()) entries.back().options.push_back(words);
    }
    return entries;
}

// What a man page's font macro line shows. .B and .I join their arguments with spaces, the macros
// that alternate two fonts (.BI, .BR, ...) without; double quotes group; \- is a hyphen, \fX
// changes the font. A line of text is shown as it stands.
std::string manText(const std::string& line) {
    if (!line.starts_with('.')) return line;
    std::vector<std::string> arguments{""};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    std::erase(arguments, "");
    const std::string separator = arguments.front().size() == 2 ? " " : "";
    std::string text;
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument)
        text += (text.empty() ? "" : separator) + *argument;
    return std::regex_replace(std::regex_replace(text, std::regex(R"(\\f.)"), ""), std::regex(R"(\\-)"), "-");
}

// The man page's COMMANDS section: the tag of each .TP paragraph is a way to call a command, or an
// option of the last one where it stands between .RS and .RE.
std::vector<Entry> manPageEntries() {
    const auto lines = linesOf(test::readFileBytes(CW_MAN_PAGE));
    std::vector<Entry> entries;
    auto line = std::find(lines.begin(), lines.end(), ".SH COMMANDS");
    if (line == lines.end()) {
        ADD_FAILURE() << "The man page has no COMMANDS section";
        return entries;
    }
    bool inOptions = false;
    for (++line; line + 1 < lines.end() && !line->starts_with(".SH "); ++line) {
        if (*line == ".RS" || *line == ".RE") inOptions = *line == ".RS";
        if (*line != ".TP") continue;
        const std::string tag = manText(*++line);
        if (!inOptions) entries.push_back({tag, {}});
        if (inOptions && !entries.empty()) entries.back().options.push_back(tag);
    }
    return entries;
}

TEST(CommandList, TheManPageDescribesTheCommandsAndOptionsThatHelpLists) {
    const auto help = helpEntries();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(manPageEntries(), help);
}

TEST(CommandList, TheBashCompletionOffersTheCommandsThatHelpLists) {
    std::vector<std::string> commands;
    for (const auto& entry : helpEntries())
        if (std::find(commands.begin(), commands.end(), commandOf(entry)) == commands.end())
            commands.push_back(commandOf(entry));
    auto offered = test::bashCompletions(CW_COMPLETION, {"crumbwarden-cli", ""});
    std::erase_if(offered, [](const std::string& word) { return word.starts_with("-"); });
    EXPECT_EQ(offered, commands);
}

// After each way to call a command, its placeholders (ID, DOMAIN...) left out, an option started is
// completed to the command's options, whichever of its lines lists them, and the program's own.
TEST(CommandList, TheBashCompletionOffersEachCommandsOptions) {
    const auto help = helpEntries();
    for (const auto& entry : help) {
        std::vector<std::string> options{"--help", "--json"};
        for (const auto& other : help) {
            if (commandOf(other) != commandOf(entry)) continue;
            for (const auto& option : other.options) options.push_back(wordsOf(option).front());
            for (const auto& word : wordsOf(other.words))
                if (word.starts_with("--")) options.push_back(word);
        }
        std::vector<std::string> typed{"crumbwarden-cli"};
        for (const auto& word : wordsOf(entry.words))
            if (std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::islower(c); }))
                typed.push_back(word);
        typed.push_back("--");
        auto completed = test::bashCompletions(CW_COMPLETION, typed);
        std::sort(options.begin(), options.end());
        std::sort(completed.begin(), completed.end());
        EXPECT_EQ(completed, options) << entry.words;
    }
}

}  // namespace
}  // namespace cw
