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
struct MainFormState {
    bool IeSelected = false;
    bool ChSelected = false;
    bool FxSelected = false;
    std::string CurrentBrowser;

    bool ChromeFound = false;
    bool FirefoxFound = false;
    std::string ChromeProfileDir;
    std::string FirefoxProfileDir;
    std::string IeCookieDir;

    std::int32_t ProgressIndex = 0;
    std::int32_t TrackingCount = 0;

    std::string AppVersion;
    OsVersionInfo OsVersion;

    std::unique_ptr<cw::CookieTable> CookieTable;
    std::unique_ptr<cw::DomainList> DomainList;

    // Dragging the frameless window by its header.
    bool DragActive = false;
    std::int32_t DragLastX = 0;
    std::int32_t DragLastY = 0;
};

// The browser filter for a browser code: "Browser='" + code + "' ".
std::string BrowserFilter(const std::string& browserCode);

}  // namespace cw
