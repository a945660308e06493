#include "platform/BrowserProcessNames.h"

namespace cw {

// The file names of /proc/PID/exe, which a process cannot change (comm and cmdline it can).
// Snap's Chromium runs as chrome, like Google Chrome. There is no Internet Explorer here.
BrowserProcessNames platformBrowserProcessNames() {
    return {
        {"Google Chrome", {"chrome"}},
        {"Chromium", {"chromium", "chromium-browser"}},
        {"Brave", {"brave"}},
        {"Microsoft Edge", {"msedge"}},
        {"Vivaldi", {"vivaldi-bin"}},
        {"Opera", {"opera"}},
        {"Firefox", {"firefox", "firefox-bin"}},
        {"Firefox ESR", {"firefox-esr"}},
        {"LibreWolf", {"librewolf"}},
        {"Waterfox", {"waterfox"}},
    };
}

}  // namespace cw
