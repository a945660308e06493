#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"
#include "platform/OsVersion.h"

namespace cw {

// The main window unit's shared variables, held in one place that the window owns and whose
// parts the workers are handed by reference.
struct MainWindowState {
    bool ieSelected = false;
    bool chSelected = false;
    bool fxSelected = false;
    std::string currentBrowser;

    bool chromeFound = false;
    bool firefoxFound = false;
    std::string chromeProfileDir;
    std::string firefoxProfileDir;
    std::string ieCookieDir;

    std::int32_t progressIndex = 0;
    std::int32_t trackingCount = 0;

    std::string appVersion;
    OsVersionInfo osVersion;

    std::unique_ptr<cw::CookieTable> cookieTable;
    std::unique_ptr<cw::DomainList> domainList;

    // Dragging the frameless window by its header.
    bool dragActive = false;
    std::int32_t dragLastX = 0;
    std::int32_t dragLastY = 0;
};

// The browser of a tab's code: "0" Internet Explorer, "1" Chrome, "2" Firefox.
Browser browserOfCode(const std::string& browserCode);

}  // namespace cw
