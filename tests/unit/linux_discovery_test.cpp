#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/linux/LinuxStoreDiscovery.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// The discovery's own part: which config home it searches. Where the stores are found below the
// homes is the store search's part (linux_store_discovery_test).
struct ConfigHomeCase {
    const char* label;
    const char* xdgConfigHome;  // "{home}" stands for the fixture home
    const char* found;          // the Chrome store found, below home
};

void PrintTo(const ConfigHomeCase& c, std::ostream* os) { *os << c.label; }

class LinuxDiscoveryConfigHome : public testing::TestWithParam<ConfigHomeCase> {};

TEST_P(LinuxDiscoveryConfigHome, SearchesTheValidConfigHome) {
    test::TempDir home;
    test::writeFile(home / ".config/google-chrome/Default/Cookies", "");
    test::writeFile(home / "xdg/google-chrome/Default/Cookies", "");
    std::string xdg = GetParam().xdgConfigHome;
    if (const auto at = xdg.find("{home}"); at != std::string::npos) xdg.replace(at, 6, home.path().string());

    const auto result = LinuxStoreDiscovery(home.path().string(), xdg).discover();

    ASSERT_EQ(result.stores.size(), 1u);
    EXPECT_EQ(result.stores[0].path, home / GetParam().found);
    EXPECT_EQ(result.ieCookieDir, "");
    EXPECT_TRUE(result.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LinuxDiscoveryConfigHome,
                         testing::Values(ConfigHomeCase{"Unset", "", ".config/google-chrome/Default/Cookies"},
                                         ConfigHomeCase{"Absolute", "{home}/xdg", "xdg/google-chrome/Default/Cookies"},
                                         // A relative XDG_CONFIG_HOME is invalid and is ignored.
                                         ConfigHomeCase{"Relative", "xdg", ".config/google-chrome/Default/Cookies"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LinuxDiscovery, TheSearchsErrorsReachTheWindowBesideTheStoresFound) {
    test::TempDir home;
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[General]\nVersion=2\n");
    test::writeFile(home / ".config/google-chrome/Default/Cookies", "");
    const auto result = LinuxStoreDiscovery(home.path().string(), "").discover();
    ASSERT_EQ(result.stores.size(), 1u);
    EXPECT_EQ(result.stores[0].format, StoreFormat::Chromium);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("No Firefox profile"), std::string::npos);
}

}  // namespace
}  // namespace cw
