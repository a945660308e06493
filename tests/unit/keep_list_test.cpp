/*
 * Tests KeepList, the parsed list of domains whose cookies are kept, and the file functions
 * loadKeepList, editKeepListFile and defaultKeepListPath. KeepList::parse keeps the user's text:
 * domains() gives the valid entries in lower case, skippedLines() counts damaged lines, and text()
 * gives the file as it would be written, with comments, damaged lines and a leading byte order
 * mark kept as written. covers matches a host only at whole-label boundaries, ignoring letter
 * case. The file tests require that odd files are refused with a sentence and left alone, that an
 * edit works on the file as it is at that moment, writes through a link and refuses when another
 * writer got in between, and that an edit changing nothing writes nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "removal/KeepList.h"
#include "removal/KeepListFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/WithoutWaiting.h"

namespace cw {
namespace {

struct CoverCase {
    const char* entry;
    const char* host;
    // Whether the list made of entry alone must cover host.
    bool covered;
};

class KeepListCovers : public testing::TestWithParam<CoverCase> {};

// Each entry is parsed as a one-line file, with the line end a file would have.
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

// The host is judged only up to its first NUL: the 25 bytes of the first string count as
// "x.bank.test", which is covered, and the 23 bytes of the second as "tracker.test", which is not,
// though its full bytes end in ".bank.test".
TEST(KeepList, HostIsCutAtANul) {
    const auto list = KeepList::parse("bank.test\n");
    EXPECT_TRUE(list.covers(std::string("x.bank.test\0.tracker.test", 25)));
    EXPECT_FALSE(list.covers(std::string("tracker.test\0.bank.test", 23)));
}

// Six lines are skipped: a space inside the name, an empty label, a URL, a non-ASCII name, a
// wildcard and a 64-letter label. Comment and blank lines are not counted, and the second
// bank.test is neither skipped nor listed twice.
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
    // "   Mail.Example.org   \r" comes out trimmed of spaces and the carriage return, and
    // lower-cased.
    EXPECT_EQ(list.domains(), (std::vector<std::string>{"bank.test", "mail.example.org"}));
    EXPECT_EQ(list.skippedLines(), 6u);
    // Before any change, text() gives back the input byte for byte.
    EXPECT_EQ(list.text(), text);

    // add lower-cases its argument, so "shop.test" is then a duplicate and returns false; a name
    // that would be skipped on parsing is refused too.
    EXPECT_TRUE(list.add("Shop.Test"));
    EXPECT_FALSE(list.add("shop.test")) << "listed already";
    EXPECT_FALSE(list.add("not a domain"));
    // remove returns true only while the domain is listed; a second remove of the same name
    // returns false.
    EXPECT_TRUE(list.remove("bank.test"));
    EXPECT_FALSE(list.remove("bank.test"));
    EXPECT_EQ(list.domains(), (std::vector<std::string>{"mail.example.org", "shop.test"}));
    // entryCovering names the listed entry that covers the host.
    EXPECT_EQ(list.entryCovering("www.shop.test"), "shop.test");
    EXPECT_FALSE(list.covers("bank.test"));
    // Comments and damaged lines stay as the user wrote them; every line naming bank.test went.
    const auto written = list.text();
    // Both lines that named bank.test are gone, the duplicate included.
    EXPECT_EQ(written.find("bank.test"), std::string::npos);
    EXPECT_NE(written.find("# sites I sign in to\n"), std::string::npos);
    EXPECT_NE(written.find("two words.test\n"), std::string::npos);
    // A new entry is appended as the last line, ending in a newline.
    EXPECT_TRUE(written.ends_with("\nshop.test\n"));
}

// The byte order mark is kept out of the first domain's name but kept in text(), before the first
// line that remains.
TEST(KeepList, ALeadingByteOrderMarkIsNoPartOfTheFirstEntry) {
    const std::string text =
        "\xEF\xBB\xBF"
        "bank.test\nmail.test\n";
    auto list = KeepList::parse(text);
    EXPECT_EQ(list.domains(), (std::vector<std::string>{"bank.test", "mail.test"}));
    EXPECT_EQ(list.skippedLines(), 0u);
    EXPECT_EQ(list.text(), text) << "the file is written back as the user saved it";
    // After the first entry is removed, the mark still opens the file, now before mail.test.
    list.remove("bank.test");
    EXPECT_EQ(list.text(),
              "\xEF\xBB\xBF"
              "mail.test\n");
    // Only at the start of the file: elsewhere the mark is no character of a domain.
    EXPECT_EQ(KeepList::parse("bank.test\n\xEF\xBB\xBF"
                              "mail.test\n")
                  .skippedLines(),
              1u);
}

struct OddFileCase {
    const char* label;
    std::function<void(const std::string& path, const std::string& dir)> make;
    // make builds the odd file at path, given the temporary folder; reason is a phrase the error
    // message must contain.
    const char* reason;  // what the sentence says of the file
};

// PrintTo gives gtest the label to print instead of the bytes of the std::function.
void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.label; }

class KeepListOddFiles : public testing::TestWithParam<OddFileCase> {};

// A keep list that is no regular file of a sane size is never taken for an empty list, nor written
// over: the reading and the change end at once with a sentence, and the file stays as it is.
TEST_P(KeepListOddFiles, AreRefusedWithASentenceAndLeftAsTheyAre) {
    test::TempDir dir;
    const std::string path = dir / "crumbwarden/keep.list";
    std::filesystem::create_directories(dir / "crumbwarden");
    GetParam().make(path, dir.path().string());
    // symlink_status reads the link itself, not its target, so a link, a FIFO and a folder can
    // each be compared with what stands there after the attempts.
    const auto status = std::filesystem::symlink_status(path);

    std::string message;
    EXPECT_TRUE(test::endsWithoutWaiting(path, [&] {
        try {
            loadKeepList(path);
        } catch (const std::runtime_error& error) {
            // The message is kept and the exception rethrown, so it still leaves the lambda.
            message = error.what();
            throw;
        }
    }));
    // Every refusal opens with the same fixed sentence, followed by the reason.
    EXPECT_TRUE(message.starts_with("The list of sites to keep cannot be read: ")) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;

    EXPECT_TRUE(test::endsWithoutWaiting(path, [&] {
        // The change must end in an exception; if editKeepListFile returns, ADD_FAILURE marks the
        // case failed.
        editKeepListFile(path, [](KeepList& list) { list.add("a.test"); });
        ADD_FAILURE() << "changed a keep list it could not read";
    }));
    // The kind of file at path is the same after both attempts: a FIFO is still a FIFO, a link
    // still a link, a folder still a folder.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), status.type());
    // No file named "keep.list." followed by anything is left anywhere below the temporary folder,
    // so a copy made for writing was not left behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("keep.list.")) << "a new copy was left: " << entry;
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeepListOddFiles,
    testing::Values(
        OddFileCase{"Fifo",
                    [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
                    "not a regular file"},
        OddFileCase{
            "LinkToAnEndlessDevice",
            [](const std::string& path, const std::string&) { std::filesystem::create_symlink("/dev/zero", path); },
            "not a regular file"},
        OddFileCase{"Folder",
                    [](const std::string& path, const std::string&) { std::filesystem::create_directory(path); },
                    "not a regular file"},
        OddFileCase{"PastItsCap",
                    [](const std::string& path, const std::string&) {
                        test::writeFile(path, "");
                        // 4 * 1024 * 1024 + 1 is 4194305 bytes, one byte past 4 MiB; the message
                        // must say the file is "larger than" its cap.
                        std::filesystem::resize_file(path, 4 * 1024 * 1024 + 1);
                    },
                    "larger than"},
        // Its target on a volume that is not mounted yet.
        OddFileCase{"LinkToAMissingFile",
                    [](const std::string& path, const std::string& dir) {
                        // The link points into a folder that does not exist, so its target is
                        // missing.
                        std::filesystem::create_symlink(dir + "/unmounted/keep.list", path);
                    },
                    "which does not exist"},
        OddFileCase{"InAFolderLinkedToAMissingOne",
                    [](const std::string&, const std::string& dir) {
                        // The folder the test body made is replaced by a link to a missing folder,
                        // so the keep list's parent folder does not exist.
                        std::filesystem::remove(dir + "/crumbwarden");
                        std::filesystem::create_symlink(dir + "/unmounted", dir + "/crumbwarden");
                    },
                    "which does not exist"}));

// The link's relative target is resolved from the link's own folder, two levels up to dotfiles.
TEST(KeepListFile, AChangeIsMadeToTheFileAsItIsNowAndWrittenThroughALink) {
    test::TempDir dir;
    const std::string target = dir / "dotfiles/keep.list";
    const std::string path = dir / "config/crumbwarden/keep.list";
    test::writeFile(target, "# mine\nbank.test\n");
    std::filesystem::create_directories(dir / "config/crumbwarden");
    std::filesystem::create_symlink("../../dotfiles/keep.list", path);

    // Another program added a site since the caller last read the list: the change keeps it.
    test::writeFile(target, "# mine\nbank.test\nshop.test\n");
    // editKeepListFile reads the file at the time of the edit, so shop.test, written after the
    // first write, is kept and mail.test is added after it.
    const KeepList changed = editKeepListFile(path, [](KeepList& list) { list.add("mail.test"); });
    EXPECT_EQ(changed.domains(), (std::vector<std::string>{"bank.test", "shop.test", "mail.test"}));
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link stays a link";
    EXPECT_EQ(test::readFileBytes(target), "# mine\nbank.test\nshop.test\nmail.test\n");
    // Each folder holds exactly its one entry afterwards: the file in dotfiles and the link in
    // config/crumbwarden.
    for (const auto& folder : {dir / "dotfiles", dir / "config/crumbwarden"})
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
            << "no temporary file is left in " << folder;
}

// The callback writes the file between the edit's read and its save; the edit must throw and the
// other writer's text must stay.
TEST(KeepListFile, AChangeIsRefusedWhenTheFileChangedWhileItWasMade) {
    test::TempDir dir;
    const std::string path = dir / "keep.list";
    test::writeFile(path, "bank.test\n");
    try {
        editKeepListFile(path, [&](KeepList& list) {
            list.add("mail.test");
            test::writeFile(path, "bank.test\nshop.test\n");  // another writer, between the read and the rename
        });
        FAIL() << "wrote over another program's change";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("The list of sites to keep changed while it was being saved")) << message;
    }
    EXPECT_EQ(test::readFileBytes(path), "bank.test\nshop.test\n");
    // Only the keep list remains in the folder; no temporary copy is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// A missing file loads as an empty list; edits that change nothing create no file, and the first
// real change creates the missing folders and a file readable only by its owner.
TEST(KeepListFile, MissingFileIsAnEmptyListAndAChangeWritesAPrivateFile) {
    test::TempDir dir;
    const std::string path = dir / "config/crumbwarden/keep.list";
    EXPECT_TRUE(loadKeepList(path).domains().empty());
    editKeepListFile(path, [](KeepList& list) { list.remove("bank.test"); });  // not listed: nothing to write
    editKeepListFile(path, [](KeepList&) {});
    EXPECT_FALSE(std::filesystem::exists(path)) << "an edit that changes nothing writes nothing";

    editKeepListFile(path, [](KeepList& list) { list.add("mail.test"); });
    EXPECT_EQ(loadKeepList(path).text(), "mail.test\n");
    struct stat info {};
    // stat reads the raw mode; masking with 0777 leaves the permission bits, which must equal
    // 0600.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "config/crumbwarden"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
}

TEST(KeepListFile, DefaultPathFollowsTheConfigHome) {
    // The variable is saved and restored at the end so tests run later see the environment as it
    // was.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(defaultKeepListPath(), "/somewhere/config/crumbwarden/keep.list");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // invalid, so ignored
    // A relative value is ignored, and the path falls back to .config below the home folder.
    EXPECT_TRUE(defaultKeepListPath().ends_with("/.config/crumbwarden/keep.list"));
    if (saved) {
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace cw
