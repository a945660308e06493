#pragma once

#include <string>

#include "inventory/StoreDiscovery.h"
#include "platform/windows/Registry.h"
#include "platform/windows/ShellFolders.h"

namespace cw {

// The profile folder name from a Firefox profiles.ini: the rest of the first line that holds a
// "/", after that "/", in whatever section it stands; empty when no line holds one. A file that
// cannot be opened or read raises std::runtime_error naming it.
std::string readFirefoxProfileName(const std::string& profilesIniPath);

// Discovery from the uninstall entries in the registry and the user's shell folders: the Default
// profile's store of Firefox, then of Chrome, each when installed, and Internet Explorer's cookie
// folder, which lies elsewhere on major version 5 (2000 and XP) than on 6 (Vista and 7).
class WindowsStoreDiscovery : public StoreDiscovery {
public:
    WindowsStoreDiscovery(Registry& registry, ShellFolders& folders, unsigned osMajorVersion)
        : registry_(registry), folders_(folders), osMajorVersion_(osMajorVersion) {}
    DiscoveryResult discover() override;

private:
    bool chromeInstalled();
    bool firefoxInstalled();

    Registry& registry_;
    ShellFolders& folders_;
    unsigned osMajorVersion_;
};

}  // namespace cw
