#pragma once

#include <string>

#include "inventory/Discovery.h"
#include "platform/Registry.h"
#include "platform/ShellFolders.h"

namespace cw {

// The profile folder name from a Firefox profiles.ini: the rest of the first line that holds a
// "/", after that "/", in whatever section it stands; empty when no line holds one. A file that
// cannot be opened or read raises std::runtime_error naming it.
std::string readFirefoxProfileName(const std::string& profilesIniPath);

// Discovery from the uninstall entries in the registry and the user's shell folders: the Default
// profile's store of Firefox, then of Chrome, each when installed.
class WindowsBrowserDiscovery : public BrowserDiscovery {
public:
    WindowsBrowserDiscovery(Registry& registry, ShellFolders& folders) : registry_(registry), folders_(folders) {}
    DiscoveryResult discover(unsigned osMajorVersion) override;

private:
    bool chromeInstalled();
    bool firefoxInstalled();

    Registry& registry_;
    ShellFolders& folders_;
};

}  // namespace cw
