/*
 * Parses a keep list of one domain per line, with # starting a comment. Every line's text is kept
 * so text() writes the file back as read, while domains_ holds the normalised domains for lookups.
 * markKeptSites hands the table the list's covers test.
 */
#include "removal/KeepList.h"

#include <algorithm>

#include "inventory/CookieTable.h"
#include "platform/Text.h"

namespace cw {
namespace {

// The length limits of a DNS label and of a whole host name.
constexpr std::size_t kMaxLabel = 63;
constexpr std::size_t kMaxName = 253;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool hostCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

}  // namespace

std::optional<std::string> keptDomainOf(std::string_view text) {
    text = trimmed(text);
    // One leading and one trailing dot go: ".Example.COM." becomes "example.com".
    if (text.starts_with('.')) text.remove_prefix(1);
    if (text.ends_with('.')) text.remove_suffix(1);
    if (text.empty() || text.size() > kMaxName) return std::nullopt;
    std::string domain(text.size(), '\0');
    std::transform(text.begin(), text.end(), domain.begin(), lower);
    std::size_t label = 0;
    for (const char c : domain) {
        if (c == '.') {
            // An empty label, as in "a..b" or a leading dot left after stripping one, rejects the
            // name.
            if (label == 0) return std::nullopt;
            label = 0;
        } else if (!hostCharacter(c) || ++label > kMaxLabel) {
            return std::nullopt;
        }
    }
    // A name still ending in a dot, such as "a.." stripped to "a.", ends with an empty label.
    if (label == 0) return std::nullopt;
    return domain;
}

KeepList KeepList::parse(std::string_view text) {
    KeepList list;
    // The mark is remembered so text() writes it back.
    list.byteOrderMark_ = text.starts_with(kByteOrderMark);
    if (list.byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const auto end = text.find('\n');
        list.append(std::string(text.substr(0, end)));
        // A last line without a newline is still read, and a final newline adds no empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return list;
}

void KeepList::append(std::string text) {
    // The line is kept whole even when its content is no valid domain; such a line only raises
    // skipped_.
    const std::string_view content = trimmed(std::string_view(text).substr(0, text.find('#')));
    auto domain = content.empty() ? std::nullopt : keptDomainOf(content);
    if (domain) {
        domains_.insert(*domain);
    } else if (!content.empty()) {
        ++skipped_;
    }
    lines_.push_back({std::move(text), std::move(domain)});
}

std::optional<std::string> KeepList::entryCovering(std::string_view host) const {
    if (domains_.empty()) return std::nullopt;
    // The host is cut at its first NUL byte.
    host = host.substr(0, host.find('\0'));
    if (host.starts_with('.')) host.remove_prefix(1);
    if (host.ends_with('.')) host.remove_suffix(1);
    std::string name(host.size(), '\0');
    std::transform(host.begin(), host.end(), name.begin(), lower);
    // The host itself, then each parent at a label boundary.
    for (std::string_view rest = name;;) {
        if (const auto it = domains_.find(std::string(rest)); it != domains_.end()) return *it;
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(dot + 1);
    }
}

std::vector<std::string> KeepList::domains() const {
    std::vector<std::string> result;
    // Duplicate lines give a domain once, in the order of its first line.
    std::unordered_set<std::string_view> seen;
    for (const auto& line : lines_)
        if (line.domain && seen.insert(*line.domain).second) result.push_back(*line.domain);
    return result;
}

bool KeepList::add(std::string_view domain) {
    const auto kept = keptDomainOf(domain);
    if (!kept || domains_.contains(*kept)) return false;
    // The normalised form is appended as a new line of its own.
    append(*kept);
    return true;
}

bool KeepList::remove(std::string_view domain) {
    const auto kept = keptDomainOf(domain);
    if (!kept || !domains_.erase(*kept)) return false;
    // Every line naming the domain goes, duplicates included.
    std::erase_if(lines_, [&](const Line& line) { return line.domain == kept; });
    return true;
}

std::string KeepList::text() const {
    std::string text(byteOrderMark_ ? kByteOrderMark : "");
    for (const auto& line : lines_) {
        text += line.text;
        text += '\n';
    }
    return text;
}

void markKeptSites(CookieTable& table, const KeepList& keep) {
    table.markKept([&keep](std::string_view host) { return keep.covers(host); });
}

}  // namespace cw
