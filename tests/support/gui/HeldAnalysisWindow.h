#pragma once

#include <vector>

#include "FakeHttpClient.h"
#include "WindowHarness.h"
#include "support/BrowserStores.h"

namespace cw::test {

// The window analysing a Chrome store while its request is held, so that the phase can be watched
// while its worker runs; http.release() lets the analysis end.
struct HeldAnalysisWindow {
    // Builds and shows the window over a Chrome store of the rows, loads it and starts the
    // analysis; false when the window was not shown or its start-up check never came.
    bool start(const std::vector<ChromeStoreRow>& rows);
    MainWindow& form() { return *harness.form; }

    FakeHttpClient http;    // outlives the window
    WindowHarness harness;  // last: the window goes first
};

}  // namespace cw::test
