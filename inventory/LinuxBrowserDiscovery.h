#pragma once

#include <memory>
#include <string>

#include "inventory/Discovery.h"

namespace cw {

// Discovery from the browsers' own folders in a Linux home: Chrome's config folder (native, else
// Flatpak) and Firefox's profiles.ini (native, XDG, Snap, Flatpak, in that order). Internet
// Explorer has no cookie folder here.
class LinuxBrowserDiscovery : public BrowserDiscovery {
public:
    // xdgConfigHome is the value of XDG_CONFIG_HOME; empty or relative means homeDir/.config.
    LinuxBrowserDiscovery(std::string homeDir, std::string xdgConfigHome);

    // Reads HOME (else the password database) and XDG_CONFIG_HOME of this process.
    static std::unique_ptr<LinuxBrowserDiscovery> fromEnvironment();

    DiscoveryResult discover(unsigned osMajorVersion) override;

private:
    void findChrome(DiscoveryResult& result) const;
    void findFirefox(DiscoveryResult& result) const;

    std::string home_;
    std::string configHome_;
};

// The profile folder that a Linux profiles.ini names: the [Install…] section's Default=, else the
// profile marked Default=1, else the first profile; relative paths are taken from iniFolder.
// Empty when it names no profile. A file that cannot be read raises std::runtime_error.
std::string readFirefoxDefaultProfileDir(const std::string& profilesIniPath, const std::string& iniFolder);

}  // namespace cw
