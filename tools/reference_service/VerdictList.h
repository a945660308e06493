#pragma once

#include <map>
#include <string>

namespace cw::service {

// Reads a verdict list: one "domain verdict" pair a line (verdict 0, 1 or 2), blank lines and lines
// starting with '#' ignored. Throws std::runtime_error naming the file and line of a bad entry.
std::map<std::string, int> readVerdictList(const std::string& path);

// The verdict of a domain, compared without regard to letter case; 0 when the list does not name it.
int verdictOf(const std::map<std::string, int>& verdicts, const std::string& domain);

}  // namespace cw::service
