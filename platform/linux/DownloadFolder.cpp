#include "platform/DownloadFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/Paths.h"

namespace cw {
namespace {

std::runtime_error failure(const std::string& what, const std::string& path) {
    return std::runtime_error("The update cannot be saved: " + what + " \"" + path + "\" (" + std::strerror(errno) +
                              ").");
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

std::string userCacheFolder(const std::string& name) {
    // A relative XDG_CACHE_HOME is invalid and is ignored, like an unset one.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string cacheHome = cache != nullptr && *cache == '/' ? cache : joinPath(homeFolder(), ".cache");
    return joinPath(cacheHome, {"crumbwarden", name});
}

std::string defaultDownloadFolder() { return userCacheFolder("updates"); }

void makePrivateFolder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), failed);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw failure("cannot create the folder", folder);
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) throw failure("cannot examine the folder", folder);
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        errno = EPERM;
        throw failure("someone else's file or link stands at", folder);
    }
    if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) throw failure("cannot close the folder", folder);
}

std::string createDownloadFile(const std::string& folder, const std::string& name) {
    const auto path = joinPath(folder, name);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) throw failure("cannot remove the older file", path);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw failure("cannot create the file", path);
    close(fd);
    return path;
}

}  // namespace cw
