#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cw::service {

// The verdicts the service answers from. A listed domain also covers its subdomains, the way tracker
// lists are used, and the most specific listed domain decides, so "safe.tracker.example 1" can stand
// under "tracker.example 2". Domains compare whole label by whole label, without regard to letter case,
// and a leading dot (as cookie domains have) is ignored, both in the list and in a question.
class VerdictList {
public:
    // Reads "domain verdict" lines (verdict 0, 1 or 2); blank lines and lines starting with '#' are
    // skipped. Throws std::runtime_error naming `source` and the line of a bad entry or of a domain
    // listed twice.
    static VerdictList parse(std::istream& in, const std::string& source);
    // parse() over the file at `path`; also throws std::runtime_error when it cannot be read.
    static VerdictList read(const std::string& path);

    // The verdict of the domain itself or of its nearest listed parent; 0 when neither is listed.
    int verdictOf(std::string_view domain) const;

private:
    std::unordered_map<std::string, int> verdicts_;
};

}  // namespace cw::service
