/*
 * Joins path parts with single slashes and finds the running program's folder through the
 * /proc/self/exe link, giving empty text when the link cannot be read.
 */
#include "platform/Paths.h"

#include <filesystem>

namespace cw {

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // A slash is added only when the folder lacks one: "a/" with "b" and "a" with "b" both give
    // "a/b", and an empty folder gives the name alone.
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string joinPath(std::string_view folder, std::initializer_list<std::string_view> names) {
    std::string path(folder);
    for (const auto name : names) path = joinPath(path, name);
    return path;
}

std::string programFolder() {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : program.parent_path().string();
}

}  // namespace cw
