#pragma once

#include <memory>
#include <string>

#include "inventory/Discovery.h"

namespace cw {

// Discovery from the browsers' own folders in a Linux home: every cookie database of every profile
// of the Chromium-format and Firefox-format browsers. Internet Explorer has no cookie folder here.
class LinuxBrowserDiscovery : public BrowserDiscovery {
public:
    // xdgConfigHome is the value of XDG_CONFIG_HOME; empty or relative means homeDir/.config.
    LinuxBrowserDiscovery(std::string homeDir, std::string xdgConfigHome);

    // Reads HOME (else the password database) and XDG_CONFIG_HOME of this process.
    static std::unique_ptr<LinuxBrowserDiscovery> fromEnvironment();

    DiscoveryResult discover(unsigned osMajorVersion) override;

private:
    std::string home_;
    std::string configHome_;
};

}  // namespace cw
