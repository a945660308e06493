#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace cw {

class CookieTable;

// The domain a keep-list entry or a user's choice names, as the list holds it: without a leading
// or trailing ".", in small letters. Nothing when the text is no domain name (a space, an empty
// label, a character a host name cannot hold, a label over 63 or a name over 253 characters).
std::optional<std::string> keptDomainOf(std::string_view text);

// The sites whose cookies are never removed, as the user wrote them: one domain a line, "#" starts
// a comment. A domain covers itself and its subdomains, compared by whole labels and without
// regard to letter case ("example.com" covers "www.example.com", not "badexample.com"). A line
// that names no domain is skipped, counted, and kept as it was when the list is written back, as
// are the comments and a byte-order mark that some editors put first.
class KeepList {
public:
    KeepList() = default;
    static KeepList parse(std::string_view text);

    // The list's entry that covers a cookie's host (as stored, a leading "." allowed); nothing when
    // none does. A host is cut at a NUL, as the grid shows it.
    std::optional<std::string> entryCovering(std::string_view host) const;
    bool covers(std::string_view host) const { return entryCovering(host).has_value(); }

    // The domains, in the order of their lines, each once.
    std::vector<std::string> domains() const;
    std::size_t skippedLines() const { return skipped_; }

    // Adds the domain on a line of its own; false when it names no domain or is listed already.
    bool add(std::string_view domain);
    // Drops every line naming the domain; false when none did.
    bool remove(std::string_view domain);

    // The list as a file holds it, one line each, ending in a line feed.
    std::string text() const;

private:
    struct Line {
        std::string text;
        std::optional<std::string> domain;
    };
    void append(std::string text);

    std::vector<Line> lines_;
    std::unordered_set<std::string> domains_;
    std::size_t skipped_ = 0;
    bool byteOrderMark_ = false;
};

// Marks the table's records of the sites the list covers as kept.
void markKeptSites(CookieTable& table, const KeepList& keep);

}  // namespace cw
