/*
 * Lists the judged cookies as a table or as JSON, optionally narrowed to one browser or to one
 * domain and its subdomains. The option checkers below turn each given value into the form the
 * filter compares: the browser as the table names it, and the domain in lower case with no leading
 * dot. takeArguments stores both values in filter_, and useCookies lets cookieRows apply them.
 */
#include "cli/ListCommand.h"

#include <array>

#include "cli/JsonOutput.h"
#include "cli/TextMatch.h"
#include "cli/TextTable.h"
#include "cli/UsageError.h"
#include "inventory/BrowserTable.h"

namespace cw::cli {
namespace {

// The browser as the browsers' table names it, whatever the letter case given: every name the
// stores command prints, and those the guard names.
std::string knownBrowser(const std::string& given) {
    // The list of names is built as the loop goes, but it is only used when no browser matches,
    // for the error message.
    std::string names;
    for (const auto& browser : platformBrowsers()) {
        // Returns the table's own spelling, so "firefox" becomes "Firefox".
        if (equalsIgnoringCase(browser.name, given)) return browser.name;
        names += (names.empty() ? "" : ", ") + browser.name;
    }
    throw UsageError("Unknown browser \"" + given + "\"; the browsers are " + names + ".");
}

// A domain as cookies name it: letter case and a leading dot make no difference.
std::string domainArgument(const std::string& given) {
    // Only one leading dot is removed. A bare "." becomes empty and is refused below.
    const std::string domain = given.starts_with('.') ? given.substr(1) : given;
    if (domain.empty()) throw UsageError("--domain needs a domain, such as example.com.");
    // hostIsWithin expects a lower-case domain, so the value is lowered once here.
    return toLower(domain);
}

}  // namespace

std::span<const UsageLine> ListCommand::usageLines() const {
    static constexpr std::array kUsageLines{UsageLine{"", "every cookie: browser, profile, host, name, path, verdict"}};
    return kUsageLines;
}

std::span<const CommandOption> ListCommand::options() const {
    // Each option names the checker that its value is passed through.
    static constexpr std::array kOptions{
        CommandOption{"--browser", "NAME", "only this browser's cookies (\"Firefox\", \"Google Chrome\", ...)",
                      knownBrowser},
        CommandOption{"--domain", "DOMAIN", "only the cookies of DOMAIN and its subdomains", domainArgument}};
    return kOptions;
}

std::size_t ListCommand::takeArguments(const GivenOptions& options, const std::vector<std::string>& /*operands*/) {
    filter_ = {options.value("--browser"), options.value("--domain")};
    // list takes no operands.
    return 0;
}

ExitCode ListCommand::useCookies(CookieTable& table, const Settings& /*settings*/, const Console& console) {
    const auto rows = cookieRows(table, filter_);
    if (console.json) {
        auto list = nlohmann::json::array();
        for (const auto& row : rows) {
            list.push_back({{"browser", row.browser},
                            {"profile", row.profile},
                            {"store", row.store},
                            {"host", row.host},
                            {"name", row.name},
                            {"path", row.path},
                            {"partition", row.partition ? nlohmann::json(*row.partition) : nlohmann::json()},
                            {"verdict", verdictName(row.severity)},
                            {"reason", row.reason}});
        }
        printJson(console.out, {{"cookies", list}});
    } else if (rows.empty()) {
        // Only the text output says that nothing was found. The JSON output is then an empty
        // "cookies" array.
        console.out << "Cookies not found\n";
    } else {
        std::vector<std::vector<std::string>> cells;
        for (const auto& row : rows)
            cells.push_back({row.browser, row.profile, row.host, row.name, row.path, verdictName(row.severity)});
        printTable(console.out, {"BROWSER", "PROFILE", "HOST", "NAME", "PATH", "VERDICT"}, cells);
    }
    return ExitCode::Done;
}

}  // namespace cw::cli
