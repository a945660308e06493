/*
 * Checks ReadIeCookieFile, which reads one Internet Explorer cookie text file, and LoadIeCookies,
 * which reads the cookie files of a folder, into a CookieTable alongside a DomainList. The table
 * is read through a cursor: First, then Next until Eof, with Current giving the record under it.
 * Each parameterised FileCase is written to a temporary file, read, and its name, domain and path
 * triples compared with the expected ones. Folder tests cover file selection, absent folders and
 * thrown errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "inventory/IeCookieFiles.h"
#include "inventory/Readers.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// Field names match the ones read from the table's current record; the defaulted operator== lets
// whole vectors be compared.
struct Cookie {
    std::string Name;
    std::string Domain;
    std::string Path;
    bool operator==(const Cookie&) const = default;
};

// Gives gtest a readable form of a triple for failure messages.
void PrintTo(const Cookie& c, std::ostream* os) { *os << "{" << c.Name << ", " << c.Domain << ", " << c.Path << "}"; }

struct Loaded {
    CookieTable table;
    DomainList domains;
    std::vector<Cookie> Cookies() {
        std::vector<Cookie> cookies;
        // Starts with First on each call, so the cursor left at Eof by an earlier walk does not
        // matter; later loops likewise restart with First.
        for (table.First(); !table.Eof(); table.Next())
            cookies.push_back({table.Current().Name, table.Current().Domain, table.Current().Path});
        return cookies;
    }
};

// An entry as Internet Explorer writes it: name, value, host/path, five number lines, "*".
std::string Entry(const std::string& name, const std::string& hostLine, const std::string& end = "\n") {
    // Joins the nine lines with the given terminator after each one, so "\r\n" makes every line
    // end Windows style.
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
    test::WriteFile(path, GetParam().content);
    Loaded l;
    ReadIeCookieFile(path, l.table, l.domains);
    EXPECT_EQ(l.Cookies(), GetParam().cookies);
    for (l.table.First(); !l.table.Eof(); l.table.Next()) {
        // Each record's id equals the path of its source file, and every record is marked
        // IeBrowser and NotAnalysed.
        EXPECT_EQ(l.table.Current().id, path);
        EXPECT_EQ(l.table.Current().Browser, IeBrowser);
        EXPECT_EQ(l.table.Current().Severity, NotAnalysed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, IeCookieFileCases,
    testing::Values(
        FileCase{"Empty", "", {}},
        FileCase{"OneNineLineEntry", Entry("sid", "shop.test/"), {{"sid", "shop.test", "/"}}},
        FileCase{"CrLfLines", Entry("sid", ".www.shop.test/cart/x", "\r\n"), {{"sid", "shop.test", "/cart/x"}}},
        FileCase{"TwoEntries",
                 Entry("a", "shop.test/") + Entry("b", ".www.shop.test/cart/x"),
                 {{"a", "shop.test", "/"}, {"b", "shop.test", "/cart/x"}}},
        FileCase{"FourthLineStar",
                 "a\nv\nshop.test/\n*\nb\nv\nads.test/p\n*\n",
                 {{"a", "shop.test", "/"}, {"b", "ads.test", "/p"}}},
        FileCase{"NoClosingStarSkipsTheRest", "a\nv\nshop.test/\n1\nb\nv\nads.test/\n", {{"a", "shop.test", "/"}}},
        FileCase{"StarWithBlankIsNoEnd",
                 "a\nv\nshop.test/\n* \nb\nv\nads.test/\n*\nc\nv\nx.test/\n*\n",
                 {{"a", "shop.test", "/"}, {"c", "x.test", "/"}}},
        FileCase{"HostWithoutSlashEndsTheFile",
                 Entry("a", "shop.test/") + Entry("b", "noslash.test") + Entry("c", "later.test/"),
                 {{"a", "shop.test", "/"}}},
        FileCase{"HostBeginningWithSlashEndsTheFile", Entry("a", "/path"), {}},
        FileCase{"TwoLineFile", "a\nvalue\n", {}},
        FileCase{"BlankLinesAfterTheLastStar", Entry("a", "shop.test/") + "\n\n", {{"a", "shop.test", "/"}}},
        FileCase{"LongValueNameAndPath",
                 std::string(30, 'n') + "\n" + std::string(5000, 'v') + "\nshop.test/" + std::string(59, 'p') + "\n*\n",
                 {{std::string(20, 'n'), "shop.test", "/" + std::string(49, 'p')}}},
        FileCase{"LastLineWithoutLineFeed", "a\nv\nshop.test/x", {{"a", "shop.test", "/x"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Picks .txt in any letter case, ignores index.dat and the Low subfolder, and the "noslash" entry
// stops only one.txt while TWO.TXT is still read.
TEST(IeCookieFolder, ReadsEveryTxtFileOfTheFolderButNotItsSubFolders) {
    test::TempDir dir;
    test::WriteFile(dir / "one.txt", Entry("a", "one.test/") + Entry("b", "noslash"));
    test::WriteFile(dir / "TWO.TXT", Entry("c", "two.test/"));
    test::WriteFile(dir / "index.dat", Entry("d", "dat.test/"));
    test::WriteFile(dir / "Low/low.txt", Entry("e", "low.test/"));
    Loaded l;
    LoadIeCookies(dir.Path().string(), l.table, l.domains);

    auto cookies = l.Cookies();
    // Records from several files come in folder listing order, which is not fixed, so sort before
    // comparing.
    std::sort(cookies.begin(), cookies.end(), [](const Cookie& x, const Cookie& y) { return x.Name < y.Name; });
    EXPECT_EQ(cookies, (std::vector<Cookie>{{"a", "one.test", "/"}, {"c", "two.test", "/"}}));
    for (l.table.First(); !l.table.Eof(); l.table.Next()) {
        const auto expected = JoinPath(dir.Path().string(), l.table.Current().Name == "a" ? "one.txt" : "TWO.TXT");
        EXPECT_EQ(l.table.Current().id, expected);
    }
}

TEST(IeCookieFolder, NoFolderOrAMissingFolderGivesNoRecord) {
    test::TempDir dir;
    Loaded l;
    // Neither an empty string nor a path that does not exist adds a record or throws.
    LoadIeCookies("", l.table, l.domains);
    LoadIeCookies(dir / "missing", l.table, l.domains);
    EXPECT_EQ(l.table.RecordCount(), 0u);
}

TEST(IeCookieFolder, AFolderNamedLikeACookieFileRaisesAnErrorNamingIt) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "folder.txt");
    Loaded l;
    try {
        LoadIeCookies(dir.Path().string(), l.table, l.domains);
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        // The error text has to include the full path of the directory named folder.txt.
        EXPECT_NE(std::string(error.what()).find(JoinPath(dir.Path().string(), "folder.txt")), std::string::npos)
            << error.what();
    }
}

TEST(IeCookieFolder, AFileThatCannotBeOpenedRaisesAnError) {
    test::TempDir dir;
    Loaded l;
    // A missing file throws runtime_error rather than being treated as empty.
    EXPECT_THROW(ReadIeCookieFile(dir / "gone.txt", l.table, l.domains), std::runtime_error);
}

}  // namespace
}  // namespace cw
