/*
 * Lists the Linux browsers the inventory knows, with each one's display name, its store format,
 * the folders below the home or the XDG config folder that may hold its profiles, and its
 * executable names. platformBrowsers hands this table to the rest of the program on Linux.
 */
#include "inventory/BrowserTable.h"

namespace cw {

// Executables are the file names of /proc/PID/exe, which a process cannot change (comm and
// cmdline it can). Snap's Chromium and Google Chrome's beta and unstable builds run as chrome;
// Firefox ESR shares Firefox's folders. There is no Internet Explorer here.
const BrowserTable& linuxBrowsers() {
    using enum FolderBase;
    // Discovery reads the rows of one format in this order, so when two rows reach the same file,
    // the earlier row's name labels the store. A row with no folders, like Firefox ESR's, only
    // names executables. A row with no executables, like the Chrome Beta and Unstable rows, only
    // names folders. FolderBase says whether a folder lies below the home or below the config
    // folder.
    static const BrowserTable browsers = {
        {"Google Chrome",
         StoreFormat::Chromium,
         {{ConfigHome, "google-chrome"}, {Home, ".var/app/com.google.Chrome/config/google-chrome"}},
         {"chrome"}},
        {"Google Chrome Beta", StoreFormat::Chromium, {{ConfigHome, "google-chrome-beta"}}, {}},
        {"Google Chrome Unstable", StoreFormat::Chromium, {{ConfigHome, "google-chrome-unstable"}}, {}},
        {"Chromium",
         StoreFormat::Chromium,
         {{ConfigHome, "chromium"},
          {Home, "snap/chromium/common/chromium"},
          {Home, ".var/app/org.chromium.Chromium/config/chromium"}},
         {"chromium", "chromium-browser"}},
        {"Brave",
         StoreFormat::Chromium,
         {{ConfigHome, "BraveSoftware/Brave-Browser"},
          {Home, "snap/brave/current/.config/BraveSoftware/Brave-Browser"},
          {Home, ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"}},
         {"brave"}},
        {"Microsoft Edge",
         StoreFormat::Chromium,
         {{ConfigHome, "microsoft-edge"}, {Home, ".var/app/com.microsoft.Edge/config/microsoft-edge"}},
         {"msedge"}},
        {"Vivaldi",
         StoreFormat::Chromium,
         {{ConfigHome, "vivaldi"}, {Home, ".var/app/com.vivaldi.Vivaldi/config/vivaldi"}},
         {"vivaldi-bin"}},
        {"Opera",
         StoreFormat::Chromium,
         {{ConfigHome, "opera"},
          {Home, "snap/opera/current/.config/opera"},
          {Home, ".var/app/com.opera.Opera/config/opera"}},
         {"opera"}},
        {"Firefox",
         StoreFormat::Firefox,
         {{Home, ".mozilla/firefox"},
          {ConfigHome, "mozilla/firefox"},
          {Home, "snap/firefox/common/.mozilla/firefox"},
          {Home, ".var/app/org.mozilla.firefox/.mozilla/firefox"}},
         {"firefox", "firefox-bin"}},
        {"Firefox ESR", StoreFormat::Firefox, {}, {"firefox-esr"}},
        {"LibreWolf",
         StoreFormat::Firefox,
         {{Home, ".librewolf"}, {Home, ".var/app/io.gitlab.librewolf-community/.librewolf"}},
         {"librewolf"}},
        {"Waterfox",
         StoreFormat::Firefox,
         {{Home, ".waterfox"}, {Home, ".var/app/net.waterfox.waterfox/.waterfox"}},
         {"waterfox"}},
    };
    return browsers;
}

// The table that the rest of the program asks for on this platform.
const BrowserTable& platformBrowsers() { return linuxBrowsers(); }

}  // namespace cw
