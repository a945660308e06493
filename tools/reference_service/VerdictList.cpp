#include "VerdictList.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cw::service {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

}  // namespace

std::map<std::string, int> readVerdictList(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the verdict list " + path);
    std::map<std::string, int> verdicts;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string domain, verdict, extra;
        if (!(fields >> domain) || domain.starts_with('#')) continue;
        if (!(fields >> verdict) || (fields >> extra) || verdict.size() != 1 || verdict[0] < '0' || verdict[0] > '2') {
            throw std::runtime_error(path + " line " + std::to_string(number) +
                                     ": expected 'domain verdict' with verdict 0, 1 or 2");
        }
        verdicts[lower(domain)] = verdict[0] - '0';
    }
    return verdicts;
}

int verdictOf(const std::map<std::string, int>& verdicts, const std::string& domain) {
    auto it = verdicts.find(lower(domain));
    return it == verdicts.end() ? 0 : it->second;
}

}  // namespace cw::service
