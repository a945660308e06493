#include "analysis/AdblockHostRules.h"

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "analysis/PublicSuffixes.h"
#include "platform/Text.h"

namespace cw {
namespace {

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool isThirdPartyOption(std::string_view option) { return option == "third-party" || option == "3p"; }

// Options under which a rule still blocks requests to its host in a third-party context; the
// others restrict it to first parties, turn it off or make it rewrite rather than block.
bool blocksThirdParties(std::string_view option) {
    // A popup rule blocks a page the user is sent to, not a request a page makes.
    static constexpr std::string_view notBlocking[] = {
        "~third-party", "~3p",     "first-party",   "1p",          "badfilter", "removeparam", "redirect",
        "redirect-rule", "csp",    "header",        "permissions", "replace",   "popup"};
    const auto name = option.substr(0, option.find('='));
    for (const auto word : notBlocking)
        if (name == word) return false;
    return true;
}

enum class RuleKind { None, Host, ThirdPartyHost, ThirdParty };

// What a "||host^$options" rule says of its host: nothing, always a tracker, one wherever it is not
// the page's own site, or one where it is a third party to a request of some kind.
RuleKind kindOf(std::string_view rule, std::string_view& host) {
    if (!rule.starts_with("||")) return RuleKind::None;
    rule.remove_prefix(2);
    std::size_t end = 0;
    while (end < rule.size() && isHostCharacter(rule[end])) ++end;
    host = rule.substr(0, end);
    rule.remove_prefix(end);
    if (host.empty() || host.front() == '.' || host.back() == '.' || !rule.starts_with('^')) return RuleKind::None;
    rule.remove_prefix(1);
    if (rule.empty()) return RuleKind::Host;
    if (!rule.starts_with('$')) return RuleKind::None;  // a path or a wildcard after the host
    rule.remove_prefix(1);
    bool onlyThirdParty = true;
    while (!rule.empty()) {
        const auto comma = rule.find(',');
        const auto option = rule.substr(0, comma);
        if (!blocksThirdParties(option)) return RuleKind::None;
        onlyThirdParty = onlyThirdParty && isThirdPartyOption(option);
        rule = comma == std::string_view::npos ? std::string_view{} : rule.substr(comma + 1);
    }
    return onlyThirdParty ? RuleKind::ThirdPartyHost : RuleKind::ThirdParty;
}

std::string_view headerValue(std::string_view line, std::string_view name) {
    line.remove_prefix(1);  // the "!"
    line = trimmed(line);
    if (!line.starts_with(name) || !line.substr(name.size()).starts_with(':')) return {};
    return trimmed(line.substr(name.size() + 1));
}

// "16 Dec 2025 10:22 UTC", as the lists write it.
std::optional<std::time_t> dateOf(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::get_time(&tm, "%d %b %Y %H:%M");
    if (in.fail()) return std::nullopt;
    return timegm(&tm);
}

std::optional<unsigned long long> numberOf(const std::string& text) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(text);
}

}  // namespace

std::optional<std::string_view> AdblockHostRules::trackerEntry(std::string_view domain) const {
    if (exceptions.entryNaming(domain)) return std::nullopt;
    return hosts.entryNaming(domain);
}

std::optional<std::string_view> AdblockHostRules::thirdPartyHostEntry(std::string_view domain) const {
    if (exceptions.entryNaming(domain)) return std::nullopt;
    return thirdPartyHosts.entryNaming(domain);
}

std::optional<std::string_view> AdblockHostRules::thirdPartyEntry(std::string_view domain) const {
    if (exceptions.entryNaming(domain)) return std::nullopt;
    if (const auto entry = hosts.entryNaming(domain)) return entry;
    if (const auto entry = thirdPartyHosts.entryNaming(domain)) return entry;
    return thirdParty.entryNaming(domain);
}

AdblockHostRules readAdblockHostRules(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto firstLine = trimmed(text.substr(0, text.find('\n')));
    if (!firstLine.starts_with("[Adblock"))
        throw std::runtime_error("The tracker list is not a filter list: it does not begin with an [Adblock] header.");
    if (text.find('\0') != std::string_view::npos)
        throw std::runtime_error("The tracker list is damaged: it holds bytes that are not text.");

    AdblockHostRules rules;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const auto line = trimmed(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.starts_with('!')) {
            if (const auto value = headerValue(line, "Last modified"); !value.empty()) rules.lastModified = value;
            if (const auto value = headerValue(line, "Version"); !value.empty()) rules.version = value;
            continue;
        }
        const bool exception = line.starts_with("@@");
        std::string_view host;
        const auto kind = kindOf(exception ? line.substr(2) : line, host);
        if (kind == RuleKind::None) continue;
        // An exception with other options takes its host back only somewhere: it takes nothing back here.
        if (exception) {
            if (kind == RuleKind::Host || kind == RuleKind::ThirdPartyHost) rules.exceptions.add(host);
            continue;
        }
        (kind == RuleKind::Host             ? rules.hosts
         : kind == RuleKind::ThirdPartyHost ? rules.thirdPartyHosts
                                            : rules.thirdParty)
            .add(host);
    }
    return rules;
}

bool isNewerList(const AdblockHostRules& a, const AdblockHostRules& b) {
    const auto dateA = dateOf(a.lastModified);
    const auto dateB = dateOf(b.lastModified);
    if (dateA && dateB) return *dateA > *dateB;
    const auto versionA = numberOf(a.version);
    const auto versionB = numberOf(b.version);
    if (versionA && versionB) return *versionA > *versionB;
    return (dateA || versionA) && !(dateB || versionB);
}

}  // namespace cw
