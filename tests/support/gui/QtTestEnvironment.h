#pragma once

#include <gtest/gtest.h>

#include "FormHarness.h"

namespace cw::test {

// Makes the test program's one QApplication before the tests run. Including this header registers it.
class QtTestEnvironment : public testing::Environment {
public:
    void SetUp() override { EnsureQtApplication(); }
};

inline testing::Environment* const kQtTestEnvironment = testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace cw::test
