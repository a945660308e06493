#pragma once

#include <string>
#include <vector>

namespace cw::test {

// One entry of an Internet Explorer cookie file: the name, the value and the host written together
// with the path ("shop.test/cart/").
struct IeCookieEntry {
    std::string name;
    std::string value;
    std::string hostPath;
};

// Writes a cookie file of the entries into the folder, nine lines each as the browser writes them;
// returns its path.
std::string writeIeCookieFile(const std::string& folder, const std::string& fileName,
                              const std::vector<IeCookieEntry>& entries);

}  // namespace cw::test
