#pragma once

#include <string>

namespace cw {

// The user's home folder: $HOME when it is absolute, else the password database's entry.
std::string homeFolder();

// The user's base folders of the XDG rules: the variable's value when it is absolute (a relative
// one is invalid and ignored, like an unset one), else the usual folder below the home folder.
std::string userConfigHome();  // $XDG_CONFIG_HOME, else ~/.config
std::string userDataHome();    // $XDG_DATA_HOME, else ~/.local/share
std::string userCacheHome();   // $XDG_CACHE_HOME, else ~/.cache

}  // namespace cw
