#include "platform/Paths.h"

namespace cw {

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string joinPath(std::string_view folder, std::initializer_list<std::string_view> names) {
    std::string path(folder);
    for (const auto name : names) path = joinPath(path, name);
    return path;
}

}  // namespace cw
