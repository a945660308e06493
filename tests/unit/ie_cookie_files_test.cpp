/*
 * Checks how IeCookieFiles turns Internet Explorer cookie text files into CookieTable records, one
 * file with readFile and a whole folder with readFolder. Each FileCase is written to a temporary
 * file and read into a fresh Loaded. The resulting name, domain and path triples are compared with
 * the expected list, then the key fields of every record are checked. Folder tests cover which
 * files are picked, missing folders and the errors raised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "inventory/formats/IeCookieFiles.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// Holds only the three fields the cases compare; the defaulted operator== lets EXPECT_EQ compare
// whole vectors of them.
struct Cookie {
    std::string name;
    std::string domain;
    std::string path;
    bool operator==(const Cookie&) const = default;
};

// Lets gtest print a readable triple when a vector comparison fails.
void PrintTo(const Cookie& c, std::ostream* os) { *os << "{" << c.name << ", " << c.domain << ", " << c.path << "}"; }

struct Loaded {
    CookieTable table;
    // Walks records in allRecords order, so for a single file the expected list follows the order
    // of entries in the file.
    std::vector<Cookie> cookies() {
        std::vector<Cookie> cookies;
        for (const auto id : table.allRecords()) {
            const auto& r = table.record(id);
            cookies.push_back({r.name, r.domain, r.path});
        }
        return cookies;
    }
};

// An entry as Internet Explorer writes it: name, value, host/path, five number lines, "*".
std::string entry(const std::string& name, const std::string& hostLine, const std::string& end = "\n") {
    // Every one of the nine lines, the final "*" included, ends with the given terminator, so
    // passing "\r\n" gives Windows line endings throughout.
    return name + end + "value" + end + hostLine + end + "1024" + end + "1" + end + "2" + end + "3" + end + "4" + end +
           "*" + end;
}

struct FileCase {
    const char* label;
    std::string content;
    std::vector<Cookie> cookies;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }

class IeCookieFileCases : public testing::TestWithParam<FileCase> {};

TEST_P(IeCookieFileCases, ReadsTheEntries) {
    test::TempDir dir;
    const auto path = dir / "user@shop.txt";
    test::writeFile(path, GetParam().content);
    Loaded l;
    IeCookieFiles().readFile(path, l.table);
    EXPECT_EQ(l.cookies(), GetParam().cookies);
    for (const auto id : l.table.allRecords()) {
        const auto& r = l.table.record(id);
        // Both the record id and the path in its IeFileKey must be the path of the file the record
        // came from.
        EXPECT_EQ(r.id, path);
        EXPECT_EQ(std::get<IeFileKey>(r.key).path, path);
        EXPECT_EQ(r.browser(), Browser::InternetExplorer);
        EXPECT_EQ(r.severity, Severity::NotAnalysed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, IeCookieFileCases,
    testing::Values(
        FileCase{"Empty", "", {}},
        FileCase{"OneNineLineEntry", entry("sid", "shop.test/"), {{"sid", "shop.test", "/"}}},
        FileCase{"CrLfLines", entry("sid", ".www.shop.test/cart/x", "\r\n"), {{"sid", "shop.test", "/cart/x"}}},
        FileCase{"TwoEntries",
                 entry("a", "shop.test/") + entry("b", ".www.shop.test/cart/x"),
                 {{"a", "shop.test", "/"}, {"b", "shop.test", "/cart/x"}}},
        FileCase{"FourthLineStar",
                 "a\nv\nshop.test/\n*\nb\nv\nads.test/p\n*\n",
                 {{"a", "shop.test", "/"}, {"b", "ads.test", "/p"}}},
        FileCase{"NoClosingStarSkipsTheRest", "a\nv\nshop.test/\n1\nb\nv\nads.test/\n", {{"a", "shop.test", "/"}}},
        FileCase{"StarWithBlankIsNoEnd",
                 "a\nv\nshop.test/\n* \nb\nv\nads.test/\n*\nc\nv\nx.test/\n*\n",
                 {{"a", "shop.test", "/"}, {"c", "x.test", "/"}}},
        FileCase{"HostWithoutSlashEndsTheFile",
                 entry("a", "shop.test/") + entry("b", "noslash.test") + entry("c", "later.test/"),
                 {{"a", "shop.test", "/"}}},
        FileCase{"HostBeginningWithSlashEndsTheFile", entry("a", "/path"), {}},
        FileCase{"TwoLineFile", "a\nvalue\n", {}},
        FileCase{"BlankLinesAfterTheLastStar", entry("a", "shop.test/") + "\n\n", {{"a", "shop.test", "/"}}},
        FileCase{"LongValueNameAndPath",
                 std::string(30, 'n') + "\n" + std::string(5000, 'v') + "\nshop.test/" + std::string(59, 'p') + "\n*\n",
                 {{std::string(20, 'n'), "shop.test", "/" + std::string(49, 'p')}}},
        FileCase{"LastLineWithoutLineFeed", "a\nv\nshop.test/x", {{"a", "shop.test", "/x"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only names ending in .txt, in any letter case, are read; index.dat and the Low subfolder are
// skipped, and the bad "noslash" entry stops one.txt without affecting TWO.TXT.
TEST(IeCookieFolder, ReadsEveryTxtFileOfTheFolderButNotItsSubFolders) {
    test::TempDir dir;
    test::writeFile(dir / "one.txt", entry("a", "one.test/") + entry("b", "noslash"));
    test::writeFile(dir / "TWO.TXT", entry("c", "two.test/"));
    test::writeFile(dir / "index.dat", entry("d", "dat.test/"));
    test::writeFile(dir / "Low/low.txt", entry("e", "low.test/"));
    Loaded l;
    IeCookieFiles().readFolder(dir.path().string(), l.table);

    auto cookies = l.cookies();
    // Sorted by name because the order in which a folder lists its files is not fixed.
    std::sort(cookies.begin(), cookies.end(), [](const Cookie& x, const Cookie& y) { return x.name < y.name; });
    EXPECT_EQ(cookies, (std::vector<Cookie>{{"a", "one.test", "/"}, {"c", "two.test", "/"}}));
    for (const auto id : l.table.allRecords()) {
        const auto& r = l.table.record(id);
        const auto expected = joinPath(dir.path().string(), r.name == "a" ? "one.txt" : "TWO.TXT");
        EXPECT_EQ(r.id, expected);
    }
}

TEST(IeCookieFolder, NoFolderOrAMissingFolderGivesNoRecord) {
    test::TempDir dir;
    Loaded l;
    // An empty folder string and a folder that does not exist both leave the table empty without
    // throwing.
    IeCookieFiles().readFolder("", l.table);
    IeCookieFiles().readFolder(dir / "missing", l.table);
    EXPECT_EQ(l.table.allRecords().size(), 0u);
}

TEST(IeCookieFolder, AFolderNamedLikeACookieFileRaisesAnErrorNamingIt) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "folder.txt");
    Loaded l;
    try {
        IeCookieFiles().readFolder(dir.path().string(), l.table);
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        // The message must contain the full path of the directory whose name ends in .txt.
        EXPECT_NE(std::string(error.what()).find(joinPath(dir.path().string(), "folder.txt")), std::string::npos)
            << error.what();
    }
}

TEST(IeCookieFolder, AFileThatCannotBeOpenedRaisesAnError) {
    test::TempDir dir;
    Loaded l;
    // A file that cannot be opened throws instead of giving an empty table.
    EXPECT_THROW(IeCookieFiles().readFile(dir / "gone.txt", l.table), std::runtime_error);
}

}  // namespace
}  // namespace cw
