#pragma once

#include <string>
#include <utility>
#include <vector>

#include "BrowserStores.h"
#include "ServiceWindowTest.h"

namespace cw::test {

// A test of the window against a service that judges tracker.test and ads.test tracking and
// shop.test safe, and knows nothing of news.test. A fixture's own SetUp calls this one first and
// returns when skipped; the queries are the ones firefoxRows() and chromeRows() read the stores with.
class TrackerVerdictsWindowTest : public ServiceWindowTest {
protected:
    explicit TrackerVerdictsWindowTest(std::string firefoxQuery = "", std::string chromeQuery = "")
        : firefoxQuery_(std::move(firefoxQuery)), chromeQuery_(std::move(chromeQuery)) {}

    void SetUp() override {
        ServiceWindowTest::SetUp();
        if (IsSkipped()) return;
        start(withVerdicts("tracker.test 2\nads.test 2\nshop.test 1\n"));
    }

    // The home's Firefox store with one cookie of each verdict: a safe one (id 1), two tracking
    // ones (2 and 3) and an unknown one (4).
    void writeFirefoxStore() const {
        window_->home.writeFirefoxStore({{1, "sid", ".shop.test", "/"},
                                         {2, "_ga", ".tracker.test", "/"},
                                         {3, "uid", "ads.test", "/"},
                                         {4, "pref", "news.test", "/"}});
    }

    // Builds the window, loads the stores and analyses them.
    MainWindow& loadAndAnalyse() {
        MainWindow& f = window_->build();
        EXPECT_TRUE(window_->load());
        EXPECT_TRUE(window_->analyse()) << "log: " << service_->logPath();
        return f;
    }

    // The home's stores as the fixture's queries read them.
    std::vector<std::string> firefoxRows() const {
        return SqliteFile(window_->home.firefoxStorePath()).rows(firefoxQuery_);
    }
    std::vector<std::string> chromeRows() const {
        return SqliteFile(window_->home.chromeStorePath()).rows(chromeQuery_);
    }

private:
    std::string firefoxQuery_;
    std::string chromeQuery_;
};

}  // namespace cw::test
