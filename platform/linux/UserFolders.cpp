/*
 * Finds the user's home folder and the XDG config, data and cache homes. Each XDG variable counts
 * only when it holds an absolute path; otherwise the folder lies under the home, which comes from
 * HOME when absolute, else from the password database, else is empty text.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/Paths.h"

namespace cw {
namespace {

std::string baseFolder(const char* variable, std::string_view underHome) {
    const char* value = std::getenv(variable);
    // With an empty home, joinPath gives a relative path such as ".config".
    return value != nullptr && *value == '/' ? value : joinPath(homeFolder(), underHome);
}

}  // namespace

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string userConfigHome() { return baseFolder("XDG_CONFIG_HOME", ".config"); }
std::string userDataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }
std::string userCacheHome() { return baseFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace cw
