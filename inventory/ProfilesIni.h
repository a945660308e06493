#pragma once

#include <string>
#include <vector>

namespace cw {

// Firefox's list of profiles (profiles.ini in the browser's home).
struct IniProfile {
    std::string name;
    std::string path;
    bool isRelative = true;
    bool isDefault = false;
};

struct ProfilesIni {
    std::vector<IniProfile> profiles;  // in the file's order
    std::string installDefault;        // Default= of the first [Install…] section that has one
};

// Raises std::runtime_error when the file cannot be read.
ProfilesIni readProfilesIni(const std::string& path);

// The folder of each profile with a path: the profile the browser starts with first (the
// [Install…] section's Default=, else the profile marked Default=1, else the first one), then the
// others in the file's order; relative paths are taken from iniFolder. A profile marked absolute
// whose path is not is left out.
struct ProfileFolder {
    std::string name;
    std::string folder;
};
std::vector<ProfileFolder> profileFolders(const ProfilesIni& ini, const std::string& iniFolder);

}  // namespace cw
