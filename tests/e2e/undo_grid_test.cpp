#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <functional>

#include "BrowserStores.h"
#include "EndToEndWindow.h"
#include "QtTestEnvironment.h"
#include "WindowControls.h"
#include "gui/CookieTableModel.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using Texts = std::vector<std::string>;

const std::string kNotAnalysed = std::to_string(static_cast<int>(Severity::NotAnalysed));
const std::string kUnknown = std::to_string(static_cast<int>(Severity::Unknown));

// The script's boxes, with something done behind the window's back as the removal's end box shows.
class BoxesActingAtTheEndBox : public MessageBoxes {
public:
    BoxesActingAtTheEndBox(MessageBoxes& script, std::function<void()> action)
        : script_(script), action_(std::move(action)) {}

    MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon) override {
        if (buttons == MessageButtons::OkUndo) action_();
        return script_.show(text, title, buttons, icon);
    }

private:
    MessageBoxes& script_;
    std::function<void()> action_;
};

// After an undo the grid lists again, not analysed, the cookies that came back to their stores.
// The tracker lists call tracker.test's cookies tracking; each store holds one other cookie too.
class UndoGridTest : public testing::Test {
protected:
    void SetUp() override {
        window_.judgeByTrackerLists(lists_.path(), "||tracker.test^\n");
        window_.home.writeFirefoxStore({{2, "_ga", ".tracker.test", "/"}, {4, "pref", "news.test", "/"}});
        window_.home.writeChromeStore(
            {{13380000000000100, ".tracker.test", "id", "/", ""}, {13380000000000300, "news.test", "y", "/", ""}});
    }

    // Loads, analyses and removes; the removal's end box is answered with Undo.
    void removeAndUndo() {
        window_.harness.boxes.answer(MessageResult::Undo);
        window_.build();
        ASSERT_TRUE(window_.load());
        ASSERT_TRUE(window_.analyse());
        ASSERT_TRUE(window_.remove());
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes().size() == 2 && removeEnabled(); }));
    }

    void addFirefoxCookie(int id, const std::string& name, const std::string& host) {
        test::executeSql(window_.home.firefoxStorePath(),
                         "insert into moz_cookies (id, name, value, host, path) values (" + std::to_string(id) + ", '" +
                             name + "', 'v', '" + host + "', '/')");
    }

    bool removeEnabled() { return test::removeButton(window_.form())->isEnabled(); }

    Texts boxes() {
        Texts texts;
        for (const auto& box : window_.harness.boxes.shownBoxes()) texts.push_back(box.text);
        return texts;
    }

    // The browser's rows as the grid shows them, sorted, each followed by its severity.
    Texts rowsOf(Browser browser) {
        window_.clickTab(browser);
        const auto rows = window_.gridRows();
        const auto severities = window_.gridSeverities();
        Texts shown;
        for (std::size_t i = 0; i < rows.size(); ++i) shown.push_back(rows[i] + "|" + std::to_string(severities[i]));
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    test::TempDir lists_;
    test::EndToEndWindow window_;
};

TEST_F(UndoGridTest, TheCookiesThatCameBackAreListedOnceAndNotAnalysed) {
    ASSERT_NO_FATAL_FAILURE(removeAndUndo());

    EXPECT_EQ(boxes(), (Texts{"Removed 2 tracking cookies.", "Restored 2 cookies."}));
    EXPECT_EQ(rowsOf(Browser::Firefox),
              (Texts{"news.test|/|pref|Unknown|" + kUnknown, "tracker.test|/|_ga||" + kNotAnalysed}));
    EXPECT_EQ(rowsOf(Browser::Chrome),
              (Texts{"news.test|/|y|Unknown|" + kUnknown, "tracker.test|/|id||" + kNotAnalysed}));
    EXPECT_TRUE(test::exitButton(window_.form())->isVisible()) << "the flow goes on as before";
}

// A cookie whose place another one took meanwhile stays out of its store and out of the grid; one
// whose Firefox id was given to another cookie comes back under a fresh id, which its record names.
TEST_F(UndoGridTest, ARowLeftAsTakenIsNotListedAndAFreshIdIs) {
    addFirefoxCookie(3, "uid", ".tracker.test");
    // While the end box waits, Firefox sets _ga again and gives id 3 to a new cookie of another site.
    BoxesActingAtTheEndBox acting(window_.harness.boxes, [&] {
        addFirefoxCookie(5, "_ga", ".tracker.test");
        addFirefoxCookie(3, "fresh", "other.test");
    });
    window_.harness.boxesUsed = &acting;
    ASSERT_NO_FATAL_FAILURE(removeAndUndo());

    EXPECT_EQ(boxes().at(1), "Restored 2 cookies. 1 was left: another cookie with the same name has taken its place.");
    const auto ids =
        test::SqliteFile(window_.home.firefoxStorePath()).rows("select id from moz_cookies where name = 'uid'");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_NE(ids[0], "3");
    EXPECT_EQ(rowsOf(Browser::Firefox),
              (Texts{"news.test|/|pref|Unknown|" + kUnknown, "tracker.test|/|uid||" + kNotAnalysed}));
    const CookieTableModel& shown = *test::gridModel(window_.form());
    Texts uidIds;
    for (int row = 0; row < shown.rowCount(); ++row)
        if (shown.recordAt(row).name == "uid") uidIds.push_back(shown.recordAt(row).id);
    EXPECT_EQ(uidIds, Texts{ids[0]}) << "the record names the row by its fresh id";
}

}  // namespace
}  // namespace cw
