#include "analysis/ApplyAnalysisResponse.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/Text.h"

namespace cw {
namespace {

constexpr std::size_t kShownLineBytes = 80;

// The parser reports a byte offset; the user gets the line number and the start of that line.
std::runtime_error notWellFormed(const std::string& body, const pugi::xml_parse_result& result) {
    const auto offset = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(result.offset, 0, static_cast<std::ptrdiff_t>(body.size())));
    const auto before = std::string_view(body).substr(0, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const auto begin = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const auto end = std::min(body.find_first_of("\r\n", begin), body.size());
    const auto text = cutToField(std::string_view(body).substr(begin, end - begin), kShownLineBytes);
    return std::runtime_error("The answer of the reputation service is not well-formed XML: " +
                              std::string(result.description()) + ".\nLine " + std::to_string(line) + ": " + text);
}

std::string quoted(std::string_view text) { return "\"" + cutToField(text, kShownLineBytes) + "\""; }

std::string describeNode(const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_element:
            return "the element <" + std::string(node.name()) + ">";
        case pugi::node_comment:
            return "a comment";
        default:
            return "the text " + quoted(node.value());
    }
}

std::int32_t readVerdict(const pugi::xml_node& entry, std::string_view domain) {
    const auto attribute = entry.attribute("s");
    if (!attribute)
        throw std::runtime_error(
            "The answer of the reputation service is not in the expected form: the verdict "
            "(attribute \"s\") for the domain " +
            quoted(domain) + " is missing.");
    const std::string_view text = attribute.value();
    const auto verdict = parseInteger<std::int32_t>(text);
    if (!verdict)
        throw std::runtime_error("The answer of the reputation service is not in the expected form: the verdict " +
                                 quoted(text) + " for the domain " + quoted(domain) + " is not a valid integer.");
    return *verdict;
}

}  // namespace

Severity severityOfCode(std::int32_t code) {
    switch (code) {
        case -1:
            return Severity::NotAnalysed;
        case 1:
            return Severity::Safe;
        case 2:
            return Severity::Tracking;
        default:
            return Severity::Unknown;
    }
}

std::string verdictText(Severity severity) {
    switch (severity) {
        case Severity::Safe:
            return "Safe cookie";
        case Severity::Tracking:
            return "Tracking cookie";
        default:
            return "Unknown";
    }
}

void applyAnalysisResponse(const std::string& body, CookieTable& table, std::int32_t& trackingCount) {
    pugi::xml_document document;
    // The declaration and comments are kept as nodes: the root is the second top-level node.
    // Attribute values stay as they are written: turning a tab or a line break into a space, or
    // CR LF into LF, would give one domain's verdict to another.
    constexpr unsigned kExactAttributes = pugi::parse_default & ~(pugi::parse_wconv_attribute | pugi::parse_eol);
    const auto result = document.load_buffer(body.data(), body.size(),
                                             kExactAttributes | pugi::parse_declaration | pugi::parse_comments);
    if (!result) throw notWellFormed(body, result);

    const auto root = document.first_child().next_sibling();
    if (!root)
        throw std::runtime_error(
            "The answer of the reputation service is not in the expected form: list index out "
            "of bounds (1), it has no XML declaration followed by a root element.");

    for (const auto& entry : root.children()) {
        const auto domainAttribute = entry.attribute("u");
        if (!domainAttribute)
            throw std::runtime_error("The answer of the reputation service is not in the expected form: " +
                                     describeNode(entry) + " has no domain (attribute \"u\").");
        const std::string_view domain = domainAttribute.value();
        const auto records = table.recordsOfDomain(domain);
        // The verdict of a domain without records is not read: it may be anything.
        if (records.empty()) continue;
        const auto verdict = severityOfCode(readVerdict(entry, domain));
        // Counted by change: an answer naming one domain twice (in two letter cases, say) counts its records once.
        for (const auto id : records) {
            if (table.severityOf(id) == Severity::Tracking) --trackingCount;
            if (verdict == Severity::Tracking) ++trackingCount;
        }
        table.setVerdict(records, verdict, verdictText(verdict));
    }
}

}  // namespace cw
