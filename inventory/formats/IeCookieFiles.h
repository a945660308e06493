#pragma once

#include <string>

#include "inventory/CookieTable.h"

namespace cw {

// Internet Explorer's cookie files: each "*.txt" file of its cookie folder holds one or more
// cookies, an entry of lines each, and the whole file's path is the key of every cookie in it.
class IeCookieFiles {
public:
    // Appends one record per cookie entry of one file, each keyed by the file's path. A malformed
    // entry ends the file quietly; a file that cannot be opened or read raises std::runtime_error
    // naming it.
    void readFile(const std::string& path, CookieTable& table) const;

    // Reads every "*.txt" file of the folder (not its sub-folders); an empty folder name reads nothing.
    void readFolder(const std::string& folder, CookieTable& table) const;
};

}  // namespace cw
