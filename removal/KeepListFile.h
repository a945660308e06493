#pragma once

#include <string>

#include "removal/KeepList.h"

namespace cw {

// Where the user's keep list lives: "crumbwarden/keep.list" in the user's config folder
// ($XDG_CONFIG_HOME, else ~/.config).
std::string defaultKeepListPath();

// The list the file holds; an empty one when there is no file yet. Raises std::runtime_error with
// a sentence when the file exists but cannot be read.
KeepList loadKeepList(const std::string& path);

// Writes the list to the file at once (a new file takes its name), readable by its owner only.
// Raises std::runtime_error with a sentence when it cannot; the old list then stays.
void saveKeepList(const std::string& path, const KeepList& list);

}  // namespace cw
