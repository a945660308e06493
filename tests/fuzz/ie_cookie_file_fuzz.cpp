// An Internet Explorer cookie file, read from a file into a table.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzFile.h"
#include "inventory/formats/IeCookieFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::CookieTable table;
    try {
        cw::IeCookieFiles().readFile(cw::fuzz::inputFile(data, size), table);
    } catch (const std::runtime_error&) {
        // An unreadable file is reported to the user.
    }
    for (const auto id : table.allRecords()) table.record(id);
    return 0;
}
