#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace cw::test {

// One QApplication for the whole test program, offscreen unless told otherwise. Including this
// header registers it before the tests run.
class QtTestEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "crumbwarden-gui-test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline testing::Environment* const kQtTestEnvironment = testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace cw::test
