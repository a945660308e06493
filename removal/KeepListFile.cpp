#include "removal/KeepListFile.h"

#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

namespace cw {

std::string defaultKeepListPath() { return joinPath(userConfigHome(), {"crumbwarden", "keep.list"}); }

KeepList loadKeepList(const std::string& path) {
    try {
        const auto text = readFileIfPresent(path);
        return text ? KeepList::parse(*text) : KeepList();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("The list of sites to keep cannot be read: ") + error.what());
    }
}

void saveKeepList(const std::string& path, const KeepList& list) {
    try {
        replaceFileContent(path, list.text());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("The list of sites to keep cannot be saved: ") + error.what());
    }
}

}  // namespace cw
