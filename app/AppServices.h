#pragma once

#include <memory>

#include "app/DesktopServices.h"
#include "app/MainFormUnit.h"
#include "app/QtMainThread.h"
#include "app/QtMessageBoxes.h"

namespace cw {

// The real services of the program, built once in main after the application object.
class AppServices {
public:
    AppServices();
    MainFormServices ForMainWindow();

private:
    Settings config_;
    QtMainThread mainThread_;
    QtMessageBoxes boxes_{mainThread_};
    std::unique_ptr<BrowserDiscovery> discovery_;
    std::unique_ptr<ProcessList> processes_;
    std::unique_ptr<HttpClient> http_;
    QtDesktopServices desktop_;
};

}  // namespace cw
