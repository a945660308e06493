/*
 * Places the program's cache folders under the user cache home and prepares a private folder and
 * fresh empty files for downloads. makePrivateFolder makes sure the folder is a directory owned by
 * the effective user, with no access for group or others; createDownloadFile then creates an empty
 * file there that no earlier file or link can stand in for.
 */
#include "platform/DownloadFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/Paths.h"
#include "platform/UserFolders.h"

namespace cw {
namespace {

// errno is read here, so this must be called straight after the failing call, before anything else
// can change errno.
std::runtime_error failure(const std::string& whatFails, const std::string& what, const std::string& path) {
    return std::runtime_error(whatFails + ": " + what + " \"" + path + "\" (" + std::strerror(errno) + ").");
}

constexpr const char* kUpdateFails = "The update cannot be saved";

}  // namespace

std::string userCacheFolder(const std::string& name) { return joinPath(userCacheHome(), {"crumbwarden", name}); }

std::string defaultDownloadFolder() { return userCacheFolder("updates"); }

void makePrivateFolder(const std::string& folder, const std::string& whatFails) {
    std::error_code failed;
    // Parent folders get default modes and their errors are ignored; only the last folder is made
    // 0700, and a failure there is raised.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), failed);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw failure(whatFails, "cannot create the folder", folder);
    struct stat info {};
    // lstat rather than stat, so a link at that name is judged as itself and then refused as no
    // directory.
    if (lstat(folder.c_str(), &info) != 0) throw failure(whatFails, "cannot examine the folder", folder);
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        errno = EPERM;
        throw failure(whatFails, "someone else's file or link stands at", folder);
    }
    // Any group or other permission bit makes the folder go back to 0700.
    if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        throw failure(whatFails, "cannot close the folder", folder);
}

std::string createDownloadFile(const std::string& folder, const std::string& name) {
    const auto path = joinPath(folder, name);
    // The older file goes first so that O_EXCL can succeed; O_EXCL with O_NOFOLLOW refuses a file
    // or link that appears there in between.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) throw failure(kUpdateFails, "cannot remove the older file", path);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw failure(kUpdateFails, "cannot create the file", path);
    // Only the path is returned; the file is reopened by whoever writes it.
    close(fd);
    return path;
}

}  // namespace cw
