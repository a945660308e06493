#include <gtest/gtest.h>

#include <QAccessible>
#include <QProgressBar>
#include <QTest>
#include <map>

#include "HeldAnalysisWindow.h"
#include "WindowHarness.h"
#include "gui/WindowDrag.h"

namespace cw {
namespace {

using test::WindowHarness;

struct Node {
    QAccessible::Role role;
    std::string name;
    bool selected;
};

// Every node of Qt's accessibility tree under the window that a screen reader would read (not
// invisible), by its object's name.
std::map<std::string, Node> readableTree(QWidget& window) {
    std::map<std::string, Node> nodes;
    std::vector<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(&window)};
    while (!open.empty()) {
        QAccessibleInterface* node = open.back();
        open.pop_back();
        if (!node || node->state().invisible) continue;
        EXPECT_EQ(node->parent() ? node->parent()->indexOfChild(node) >= 0 : true, true)
            << "each child knows its parent";
        if (QObject* object = node->object(); object && !object->objectName().isEmpty())
            nodes[object->objectName().toStdString()] =
                Node{node->role(), node->text(QAccessible::Name).toStdString(), bool(node->state().selected)};
        for (int i = 0; i < node->childCount(); ++i) open.push_back(node->child(i));
    }
    return nodes;
}

// A screen reader reads the window as a person sees it: the tabs as page tabs named after their
// browser, the window buttons and links by their purpose, the notices as status text.
TEST(Accessibility, EveryControlHasTheNameAndRoleItShows) {
    WindowHarness h;
    MainWindow& f = h.build();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const auto tree = readableTree(f);

    const struct {
        const char* object;
        QAccessible::Role role;
        const char* name;
    } expected[] = {
        {"ieLabel", QAccessible::PageTab, "Internet Explorer"},
        {"chromeLabel", QAccessible::PageTab, "Google Chrome"},
        {"firefoxLabel", QAccessible::PageTab, "Mozilla Firefox"},
        {"minimizeButton", QAccessible::Button, "Minimize"},
        {"closeButton", QAccessible::Button, "Close"},
        {"updateLink", QAccessible::Link, "Update"},
        {"contactSupportLink", QAccessible::Link, "Contact Support"},
        {"helpLink", QAccessible::Link, "Help"},
        {"headerImage", QAccessible::TitleBar, "Crumbwarden"},
        {"loadButton", QAccessible::Button, "Get Cookie Lists"},
        {"loadHint", QAccessible::StatusBar, "Click \u201cGet cookie lists\u201d to load existing cookies"},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(tree.count(e.object)) << e.object << " is not in the tree";
        EXPECT_EQ(tree.at(e.object).role, e.role) << e.object;
        EXPECT_EQ(tree.at(e.object).name, e.name) << e.object;
    }
    EXPECT_TRUE(tree.at("ieLabel").selected);
    EXPECT_FALSE(tree.at("chromeLabel").selected);
    EXPECT_EQ(tree.count("focusMark"), 0u) << "the focus mark is no control";
    EXPECT_EQ(tree.count("cookieView"), 0u) << "hidden before the load";

    // What a reader's "press" does is what a click does; selection changes are told.
    QAccessibleInterface* firefox = QAccessible::queryAccessibleInterface(test::firefoxLabel(f));
    ASSERT_NE(firefox->actionInterface(), nullptr);
    firefox->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(readableTree(f).at("firefoxLabel").selected) << "Firefox was not found: its label takes no click";
    QAccessibleInterface* ie = QAccessible::queryAccessibleInterface(test::ieLabel(f));
    ie->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(test::selectedBrowser(f), Browser::InternetExplorer);
    QAccessibleInterface* help = QAccessible::queryAccessibleInterface(test::helpLink(f));
    help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(h.desktop.openedUrls.size(), 1u);
}

TEST(Accessibility, AfterTheLoadTheNoticeAndTheAnalyseButtonAreNamed) {
    WindowHarness h;
    h.discovery.result.ieCookieDir.clear();  // a Linux desktop
    MainWindow& f = h.build();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(test::loadCookies(f));
    const auto tree = readableTree(f);
    EXPECT_EQ(tree.count("ieLabel"), 0u) << "no Internet Explorer tab without its folder";
    EXPECT_TRUE(tree.at("chromeLabel").selected);
    EXPECT_EQ(tree.at("noCookiesNotice").role, QAccessible::StatusBar);
    EXPECT_EQ(tree.at("noCookiesNotice").name, "Cookies not found");
    EXPECT_EQ(tree.at("analyseButton").name, "Analyze cookies");
}

TEST(Accessibility, WhileAPhaseRunsTheProgressBarIsNamedAndTellsItsValue) {
    test::HeldAnalysisWindow w;
    ASSERT_TRUE(w.start({{1, "a.test", "n", "/", ""}, {2, "b.test", "n", "/", ""}}));
    MainWindow& f = w.form();

    // Both domains counted and the request held: the bar stands at the second of two, half way.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(test::progressBar(f));
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->valueInterface()->currentValue().toInt() == 50; }))
        << bar->valueInterface()->currentValue().toInt();
    const auto tree = readableTree(f);
    EXPECT_EQ(tree.at("progressBar").role, QAccessible::ProgressBar);
    EXPECT_EQ(tree.at("progressBar").name, "Progress");
    w.http.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::exitButton(f)->isVisible(); }));
}

// Where the window system can move the window itself (Wayland, X11 with a window manager), the
// drag is its own; elsewhere the window follows the cursor by hand.
TEST(WindowDragTest, TheWindowSystemsMoveComesFirst) {
    test::ensureQtApplication();
    for (const bool systemMoves : {true, false}) {
        QWidget window;
        window.move(100, 100);
        QPoint cursor(400, 300);
        int asked = 0;
        WindowDrag drag(
            window, [&] { return cursor; },
            [&] {
                ++asked;
                return systemMoves;
            });
        drag.press();
        cursor += QPoint(30, 10);
        drag.move();
        drag.release();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(window.pos(), systemMoves ? QPoint(100, 100) : QPoint(130, 110)) << systemMoves;
        EXPECT_FALSE(drag.active());
    }
}

}  // namespace
}  // namespace cw
