#pragma once

#include <string>
#include <vector>

#include "BrowserStores.h"
#include "FakeRegistry.h"
#include "FakeShellFolders.h"
#include "IeCookieFiles.h"
#include "TempDir.h"
#include "inventory/windows/WindowsStoreDiscovery.h"

namespace cw::test {

// A user of Windows Vista or later laid out in a folder of its own: the registry entries of an
// installed Chrome and Firefox, the three shell folders, Firefox's profiles.ini naming the profile
// "abc.default", and the places of the three browsers' cookie stores. Discovery over it, with OS
// major version 6, finds both browsers and every store; the stores themselves are written by the test.
class WindowsBrowserHome {
public:
    WindowsBrowserHome();

    FakeRegistry registry;
    FakeShellFolders folders;
    WindowsStoreDiscovery discovery{registry, folders, 6};

    std::string firefoxStorePath() const;  // the profile's cookies.sqlite
    std::string chromeStorePath() const;   // Default/Cookies
    std::string ieCookieDir() const;

    void writeFirefoxStore(const std::vector<FirefoxStoreRow>& rows) const;
    void writeChromeStore(const std::vector<ChromeStoreRow>& rows) const;
    // Writes a cookie file of the entries, nine lines each as the browser writes them; returns its path.
    std::string writeIeCookieFile(const std::string& fileName, const std::vector<IeCookieEntry>& entries) const;
    // The names of the cookie files in the folder, sorted.
    std::vector<std::string> ieCookieFileNames() const;

private:
    TempDir dir_;
};

}  // namespace cw::test
