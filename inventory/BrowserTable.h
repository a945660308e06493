#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inventory/StoreLocation.h"

namespace cw {

// What a browser's folder is found below: $XDG_CONFIG_HOME for a native install, the home for
// Snap, Flatpak and the forks' own folders.
enum class FolderBase { ConfigHome, Home };

struct BrowserFolder {
    FolderBase base;
    std::string below;
};

// One browser as discovery and the running-browser guard know it: the name the user knows it by,
// the format of its cookie stores (none: Internet Explorer's cookie files), its folders in the
// order they are searched (native, Snap, Flatpak), and the executable file names its processes
// run as, compared exactly. A browser without folders is only looked for among the processes; one
// without executables runs as another one of the table.
struct BrowserInfo {
    std::string name;
    std::optional<StoreFormat> format;
    std::vector<BrowserFolder> folders;
    std::vector<std::string> executables;
};

using BrowserTable = std::vector<BrowserInfo>;

// The browsers of this platform.
const BrowserTable& platformBrowsers();

// The browsers of a Linux desktop.
const BrowserTable& linuxBrowsers();

// The browsers of Windows; on major version 5 (2000 and XP) Internet Explorer's processes do not
// count as a running browser.
BrowserTable windowsBrowsers(unsigned osMajorVersion);

}  // namespace cw
