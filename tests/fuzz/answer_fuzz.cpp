// The reputation service's answer, read into a small table.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "analysis/ApplyAnalysisResponse.h"
#include "inventory/CookieTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::CookieTable table;
    std::int64_t number = 1;
    for (const char* host : {"a.test", "Tracker.test", "tracker.test", "a\tb.test", "a b.test"})
        table.append({.browser = cw::Browser::Chrome,
                      .number = number++,
                      .host = host,
                      .name = "n",
                      .path = "/",
                      .partition = std::nullopt,
                      .file = {},
                      .store = 0});
    std::int32_t trackingCount = 0;
    try {
        cw::applyAnalysisResponse(std::string(reinterpret_cast<const char*>(data), size), table, trackingCount);
    } catch (const std::runtime_error&) {
        // A malformed answer is reported to the user; that is its expected end.
    }
    return 0;
}
