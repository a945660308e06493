#pragma once

#include <memory>

#include "analysis/ListRefresh.h"
#include "gui/DesktopServices.h"
#include "gui/MainWindow.h"
#include "gui/QtMessageBoxes.h"

namespace cw {

// The real services of the program, built once in main after the application object.
class AppServices {
public:
    AppServices();
    MainWindowServices forMainWindow();
    // Fetches fresh tracker lists in the background, where the lists judge and the build names their addresses.
    void startListRefresh();

private:
    Settings config_;
    QtMessageBoxes boxes_;
    std::unique_ptr<StoreDiscovery> discovery_;
    std::unique_ptr<ProcessList> processes_;
    std::unique_ptr<HttpClient> http_;
    QtDesktopServices desktop_;
    std::unique_ptr<ListRefresh> listRefresh_;  // last: its download is cancelled first
};

}  // namespace cw
