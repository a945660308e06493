// Firefox's profiles.ini, read from a file and turned into profile folders.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzFile.h"
#include "inventory/ProfilesIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        cw::profileFolders(cw::readProfilesIni(cw::fuzz::inputFile(data, size)), "/home/u/.mozilla/firefox");
    } catch (const std::runtime_error&) {
        // An unreadable file is reported to the user.
    }
    return 0;
}
