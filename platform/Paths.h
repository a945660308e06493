#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace cw {

// Joins a folder and a name with the platform's separator. The one place that knows it.
std::string joinPath(std::string_view folder, std::string_view name);

// Joins a folder and the names of the folders and file below it, in order.
std::string joinPath(std::string_view folder, std::initializer_list<std::string_view> names);

// The folder of the running program's file; empty when it cannot be told.
std::string programFolder();

}  // namespace cw
