#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "EndToEndWindow.h"
#include "support/ReferenceService.h"

namespace cw::test {

// A test of the window against the reference service started for it. Skipped when the build has
// no reference service; a fixture's own SetUp calls this one first and returns when skipped.
class ServiceWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    }

    // Starts the service and makes the window that talks to it (not built yet).
    void start(ReferenceServiceOptions options) {
        service_ = std::make_unique<ReferenceService>(std::move(options));
        window_ = std::make_unique<EndToEndWindow>(service_.get());
    }

    // A service that answers with these verdicts and is otherwise as the build sets it up.
    static ReferenceServiceOptions withVerdicts(std::string verdicts) {
        ReferenceServiceOptions options;
        options.verdicts = std::move(verdicts);
        return options;
    }

    std::unique_ptr<ReferenceService> service_;
    std::unique_ptr<EndToEndWindow> window_;  // after the service, so it goes first
};

}  // namespace cw::test
