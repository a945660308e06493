/*
 * Builds an Internet Explorer style cookie file: each entry becomes its name, value and host-path
 * lines followed by the same fixed lines and a closing star line, written to folder/fileName.
 */
#include "IeCookieFiles.h"

#include <filesystem>

#include "TempDir.h"

namespace cw::test {

std::string writeIeCookieFile(const std::string& folder, const std::string& fileName,
                              const std::vector<IeCookieEntry>& entries) {
    std::string text;
    for (const auto& entry : entries)
        text += entry.name + "\n" + entry.value + "\n" + entry.hostPath +
                "\n9728\n2170265216\n31101612\n3052045504\n30954317\n*\n";
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    writeFile(path, text);
    return path.string();
}

}  // namespace cw::test
