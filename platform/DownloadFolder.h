#pragma once

#include <string>

namespace cw {

// The folder downloaded installers are written to: "crumbwarden/updates" in the user's cache
// folder ($XDG_CACHE_HOME, else ~/.cache). Only its owner may enter it, so nobody else can put a
// file or a link where the installer will be written between the download, the signature check
// and the start.
std::string defaultDownloadFolder();

// "crumbwarden/<name>" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache).
std::string userCacheFolder(const std::string& name);

// Creates folder (and its parents) if needed and makes sure it is private: a real folder, not a
// link, owned by this user and closed to everyone else (mode 0700 is set on one of ours that is
// not). Raises std::runtime_error with a sentence for the user, beginning with whatFails ("The
// update cannot be saved"), when it cannot be made so.
void makePrivateFolder(const std::string& folder, const std::string& whatFails);

// Creates the file name in folder anew for writing: an older file of that name is removed first,
// and the new one is created exclusively, without following a link, readable by its owner only.
// Returns its path. Raises std::runtime_error when it cannot be created.
std::string createDownloadFile(const std::string& folder, const std::string& name);

}  // namespace cw
