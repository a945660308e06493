/*
 * Parses Firefox's profiles.ini line by line into profile sections and the first install default,
 * then turns these into profile folders with the starting profile first. Section headers switch a
 * small state that decides where each key=value line goes; keys outside Profile and Install
 * sections are ignored.
 */
#include "inventory/ProfilesIni.h"

#include <algorithm>
#include <string_view>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace cw {

ProfilesIni readProfilesIni(const std::string& path) {
    enum class Section { Other, Profile, Install };
    ProfilesIni ini;
    Section section = Section::Other;
    TextFileReader file(path);
    while (!file.atEnd()) {
        const auto raw = file.readLine();
        const auto line = trimmed(raw);
        // Blank lines and lines starting with ';' or '#' are skipped after trimming.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // Without a ']', the name runs to the line's end.
            const auto name = line.substr(1, line.find(']') - 1);
            if (name.starts_with("Profile")) {
                section = Section::Profile;
                // Every [Profile…] header opens a new entry, so back() below always names the
                // current section's profile.
                ini.profiles.emplace_back();
            } else if (name.starts_with("Install")) {
                section = Section::Install;
            } else {
                section = Section::Other;
            }
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const auto key = trimmed(line.substr(0, equals));
        const auto value = std::string(trimmed(line.substr(equals + 1)));
        if (section == Section::Profile) {
            auto& profile = ini.profiles.back();
            if (key == "Name") profile.name = value;
            if (key == "Path") profile.path = value;
            // Any IsRelative value but "0" counts as relative, while Default needs exactly "1".
            if (key == "IsRelative") profile.isRelative = value != "0";
            if (key == "Default") profile.isDefault = value == "1";
        } else if (section == Section::Install && key == "Default" && ini.installDefault.empty()) {
            ini.installDefault = value;
        }
    }
    return ini;
}

std::vector<ProfileFolder> profileFolders(const ProfilesIni& ini, const std::string& iniFolder) {
    std::vector<const IniProfile*> order;
    for (const auto& profile : ini.profiles)
        if (!profile.path.empty()) order.push_back(&profile);
    auto first = std::find_if(order.begin(), order.end(), [&](const IniProfile* p) {
        return ini.installDefault.empty() ? p->isDefault : p->path == ini.installDefault;
    });
    // Moves only the starting profile to the front and keeps the others' order: A, B, C with C the
    // default becomes C, A, B.
    if (first != order.end()) std::rotate(order.begin(), first, first + 1);

    std::vector<ProfileFolder> folders;
    // An install default that no profile section lists is still the profile the browser starts with.
    if (!ini.installDefault.empty() && first == order.end()) {
        const auto& path = ini.installDefault;
        folders.push_back({path, path.front() == '/' ? path : joinPath(iniFolder, path)});
    }
    for (const IniProfile* profile : order) {
        // An absolute profile's path must be one: a relative one would be taken from whatever
        // folder the program runs in, and "file:..." would reach SQLite as an address.
        if (!profile->isRelative && profile->path.front() != '/') continue;
        const auto folder = profile->isRelative ? joinPath(iniFolder, profile->path) : profile->path;
        // The entry's name falls back to its path when Name= is empty.
        folders.push_back({profile->name.empty() ? profile->path : profile->name, folder});
    }
    return folders;
}

}  // namespace cw
