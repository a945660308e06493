// A Chromium-format browser's Local State, for the profiles it lists.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "inventory/LocalState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::parseLocalStateProfiles(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
