#pragma once

#include <memory>
#include <string>

#include "inventory/BrowserTable.h"
#include "inventory/StoreDiscovery.h"

namespace cw {

// Every cookie database of every profile of the browsers of the table that have folders in a Linux
// home (native, Snap and Flatpak installs): the Chromium-format ones first, then the Firefox-format
// ones, each in the table's order. A profile without a database is left out; a store reached by two
// paths (a linked folder) is listed once. configHome is $XDG_CONFIG_HOME or home/.config. There is
// no Internet Explorer cookie folder here.
DiscoveryResult findLinuxCookieStores(const std::string& home, const std::string& configHome,
                                      const BrowserTable& browsers = linuxBrowsers());

// Discovery from the browsers' own folders in a Linux home: every cookie database of every profile
// of the Chromium-format and Firefox-format browsers. Internet Explorer has no cookie folder here.
class LinuxStoreDiscovery : public StoreDiscovery {
public:
    // xdgConfigHome is the value of XDG_CONFIG_HOME; empty or relative means homeDir/.config.
    LinuxStoreDiscovery(std::string homeDir, std::string xdgConfigHome);

    // Reads HOME (else the password database) and XDG_CONFIG_HOME of this process.
    static std::unique_ptr<LinuxStoreDiscovery> fromEnvironment();

    DiscoveryResult discover() override;

private:
    std::string home_;
    std::string configHome_;
};

}  // namespace cw
