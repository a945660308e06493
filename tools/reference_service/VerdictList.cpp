#include "VerdictList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cw::service {
namespace {

// Lower-case ASCII without the one leading dot a cookie domain may carry.
std::string normalized(std::string_view domain) {
    if (domain.starts_with('.')) domain.remove_prefix(1);
    std::string out(domain);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A listed domain needs every label; an empty one could never be asked for, or would cover everything.
bool wellFormed(const std::string& domain) {
    return !domain.empty() && !domain.starts_with('.') && !domain.ends_with('.') &&
           domain.find("..") == std::string::npos;
}

}  // namespace

VerdictList VerdictList::parse(std::istream& in, const std::string& source) {
    VerdictList list;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(source + " line " + std::to_string(number) + ": " + what);
        };
        std::istringstream fields(line);
        std::string domain, verdict, extra;
        if (!(fields >> domain) || domain.starts_with('#')) continue;
        if (!(fields >> verdict) || (fields >> extra) || verdict.size() != 1 || verdict[0] < '0' || verdict[0] > '2') {
            fail("expected 'domain verdict' with verdict 0, 1 or 2");
        }
        std::string key = normalized(domain);
        if (!wellFormed(key)) fail("'" + domain + "' is not a domain name");
        if (!list.verdicts_.emplace(key, verdict[0] - '0').second) fail("'" + domain + "' is listed twice");
    }
    return list;
}

VerdictList VerdictList::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the verdict list " + path);
    return parse(in, path);
}

int VerdictList::verdictOf(std::string_view domain) const {
    std::string name = normalized(domain);
    // From the whole name up through its parents, dropping one label at a time.
    for (std::string_view rest = name; !rest.empty();) {
        auto it = verdicts_.find(std::string(rest));
        if (it != verdicts_.end()) return it->second;
        std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return 0;
}

}  // namespace cw::service
