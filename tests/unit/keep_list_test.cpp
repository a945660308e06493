#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "removal/KeepList.h"
#include "removal/KeepListFile.h"
#include "support/TempDir.h"

namespace cw {
namespace {

struct CoverCase {
    const char* entry;
    const char* host;
    bool covered;
};

class KeepListCovers : public testing::TestWithParam<CoverCase> {};

TEST_P(KeepListCovers, MatchesWholeLabelsWithoutLetterCase) {
    const auto list = KeepList::parse(std::string(GetParam().entry) + "\n");
    EXPECT_EQ(list.covers(GetParam().host), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepListCovers,
                         testing::Values(CoverCase{"example.com", "example.com", true},      //
                                         CoverCase{"example.com", ".example.com", true},     // a domain cookie
                                         CoverCase{"example.com", "www.example.com", true},  // a subdomain
                                         CoverCase{"example.com", "a.b.example.com", true},  //
                                         CoverCase{"example.com", "EXAMPLE.Com", true},      // letter case
                                         CoverCase{"Example.COM", "example.com", true},      //
                                         CoverCase{".example.com", "example.com", true},     // the entry's leading dot
                                         CoverCase{"example.com.", "example.com", true},     // and trailing one
                                         CoverCase{"example.com", "example.com.", true},     //
                                         CoverCase{"example.com", "badexample.com", false},  // not at a label boundary
                                         CoverCase{"example.com", "example.com.evil", false},  //
                                         CoverCase{"example.com", "com", false},               // never the parent
                                         CoverCase{"www.example.com", "example.com", false},   //
                                         CoverCase{"example.com", "example.org", false},       //
                                         CoverCase{"localhost", "localhost", true},            // one label
                                         CoverCase{"example.com", "", false},                  //
                                         CoverCase{"example.com # bank", "example.com", true}
                                         // a comment after the domain
                                         ));

TEST(KeepList, HostIsCutAtANul) {
    const auto list = KeepList::parse("bank.test\n");
    EXPECT_TRUE(list.covers(std::string("x.bank.test\0.tracker.test", 25)));
    EXPECT_FALSE(list.covers(std::string("tracker.test\0.bank.test", 23)));
}

TEST(KeepList, DamagedLinesAreSkippedAndKeptAsWritten) {
    const std::string text =
        "# sites I sign in to\n"
        "bank.test\n"
        "\n"
        "   Mail.Example.org   \r\n"
        "two words.test\n"
        "a..b\n"
        "https://shop.test/\n"
        "b\xc3\xbc"
        "cher.test\n"
        "*.ads.test\n" +
        std::string(64, 'x') + ".test\n" + "bank.test\n";
    auto list = KeepList::parse(text);
    EXPECT_EQ(list.domains(), (std::vector<std::string>{"bank.test", "mail.example.org"}));
    EXPECT_EQ(list.skippedLines(), 6u);
    EXPECT_EQ(list.text(), text);

    EXPECT_TRUE(list.add("Shop.Test"));
    EXPECT_FALSE(list.add("shop.test")) << "listed already";
    EXPECT_FALSE(list.add("not a domain"));
    EXPECT_TRUE(list.remove("bank.test"));
    EXPECT_FALSE(list.remove("bank.test"));
    EXPECT_EQ(list.domains(), (std::vector<std::string>{"mail.example.org", "shop.test"}));
    EXPECT_EQ(list.entryCovering("www.shop.test"), "shop.test");
    EXPECT_FALSE(list.covers("bank.test"));
    // Comments and damaged lines stay as the user wrote them; every line naming bank.test went.
    const auto written = list.text();
    EXPECT_EQ(written.find("bank.test"), std::string::npos);
    EXPECT_NE(written.find("# sites I sign in to\n"), std::string::npos);
    EXPECT_NE(written.find("two words.test\n"), std::string::npos);
    EXPECT_TRUE(written.ends_with("\nshop.test\n"));
}

TEST(KeepListFile, MissingFileIsAnEmptyListAndSavingWritesAPrivateFile) {
    test::TempDir dir;
    const std::string path = dir / "config/crumbwarden/keep.list";
    EXPECT_TRUE(loadKeepList(path).domains().empty());

    auto list = KeepList::parse("# mine\nbank.test\n");
    list.add("mail.test");
    saveKeepList(path, list);
    EXPECT_EQ(loadKeepList(path).text(), "# mine\nbank.test\nmail.test\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "config/crumbwarden"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";

    // A folder where the file should be: reading and writing fail with a sentence, nothing lost.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/inside");
    EXPECT_THROW(loadKeepList(path), std::runtime_error);
    try {
        saveKeepList(path, list);
        FAIL() << "saved over a folder";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("The list of sites to keep cannot be saved: "))
            << error.what();
    }
    EXPECT_TRUE(std::filesystem::exists(path + "/inside"));
}

TEST(KeepListFile, DefaultPathFollowsTheConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(defaultKeepListPath(), "/somewhere/config/crumbwarden/keep.list");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // invalid, so ignored
    EXPECT_TRUE(defaultKeepListPath().ends_with("/.config/crumbwarden/keep.list"));
    if (saved) {
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace cw
