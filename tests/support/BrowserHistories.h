#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cw::test {

// Chromium's transition bits the history reader looks at.
inline constexpr std::int64_t kTypedPage = 1;           // core type: typed into the address bar
inline constexpr std::int64_t kAutoSubframe = 3;        // core type: a frame the page loaded
inline constexpr std::int64_t kChainEnd = 0x20000000;   // the page a redirect chain ended on

// One visit of a Chromium-format "History": the page's address and the visit's transition.
struct ChromiumVisit {
    std::string url;
    std::int64_t transition = kTypedPage | kChainEnd;
};

// One visit of a Firefox-format "places.sqlite": the place's address, whether the place is hidden
// (a redirect source, a frame) and the visit's type (1 a link, 8 a link inside a frame).
struct FirefoxVisit {
    std::string url;
    bool hidden = false;
    int visitType = 1;
};

// Create a history with the browser's tables (the columns the program reads and their neighbours),
// holding the visits. Raise std::runtime_error on failure.
void createChromiumHistory(const std::string& path, const std::vector<ChromiumVisit>& visits);
void createFirefoxHistory(const std::string& path, const std::vector<FirefoxVisit>& visits);

}  // namespace cw::test
