#pragma once

#include <functional>
#include <string>

#include "removal/KeepList.h"

namespace cw {

// Where the user's keep list lives: "crumbwarden/keep.list" in the user's config folder
// ($XDG_CONFIG_HOME, else ~/.config).
std::string defaultKeepListPath();

// The list the file holds; an empty one when there is no file yet. Raises std::runtime_error with
// a sentence when the file exists but cannot be read, is no regular file or too large for a list
// of sites, or is a link that leads nowhere.
KeepList loadKeepList(const std::string& path);

// Changes the list as the file holds it now, so that what another program (the command line, the
// window) wrote since is kept: reads the file, hands the list to edit, and writes the result at
// once, readable by its owner only, through a link to the file it leads to. Nothing is written when
// the edit changed nothing. Raises std::runtime_error with a sentence when the file cannot be read
// or written, or changed between the read and the write; the file then stays as it was.
KeepList editKeepListFile(const std::string& path, const std::function<void(KeepList&)>& edit);

// Where some lines of the list name no domain (and so keep nothing), a sentence that says so;
// empty otherwise.
std::string skippedLinesNotice(const std::string& path, const KeepList& list);

}  // namespace cw
