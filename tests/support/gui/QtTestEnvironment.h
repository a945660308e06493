#pragma once

#include <gtest/gtest.h>

#include "WindowHarness.h"

namespace cw::test {

// Makes the test program's one QApplication before the tests run. Including this header registers it.
class QtTestEnvironment : public testing::Environment {
public:
    void SetUp() override { ensureQtApplication(); }
};

inline testing::Environment* const kQtTestEnvironment = testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace cw::test
