#include <gtest/gtest.h>

#include "gui/ProgramIcon.h"
#include "support/gui/QtTestEnvironment.h"

namespace cw {
namespace {

// Run from its build folder the program has no installed theme icon; the copy in its resources
// then gives the windows their icon at each size the desktop asks for.
TEST(ProgramIconTest, HasEverySizeFromTheResources) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {48, 128, 256}) EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
}

}  // namespace
}  // namespace cw
