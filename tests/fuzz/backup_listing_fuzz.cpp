// A file in the backups' folder named like a backup, whatever it holds, listed, found by its id and
// passed to the pruning: the listing and the look-up by id agree, and nothing ends the program.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzFile.h"
#include "platform/Paths.h"
#include "removal/BackupCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cw::fuzz::OwnFolder folder;
    const std::string path = cw::joinPath(folder.path, "removal-20200101-000000.sqlite");
    cw::fuzz::writeInput(path, data, size);
    const auto listed = cw::listBackups(folder.path);
    const auto found = cw::findBackup(folder.path, "20200101-000000");
    if (listed.empty() != !found.has_value()) std::abort();
    // Made in 2020 by its name, the file may go as past its age; nothing else can.
    if (cw::deleteOldBackups(folder.path, std::chrono::system_clock::now()) > 1) std::abort();
    std::error_code ignored;
    std::filesystem::remove(path + "-journal", ignored);
    return 0;
}
