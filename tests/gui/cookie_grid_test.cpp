#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "WindowHarness.h"
#include "gui/CookieTableModel.h"

namespace cw {
namespace {

using test::WindowHarness;

// Four Internet Explorer cookies, loaded and analysed: the service calls one site safe, one tracking,
// one unknown and leaves one not analysed.
class CookieGrid : public testing::Test {
protected:
    void SetUp() override {
        h_.useClient(http_);
        h_.writeIeCookies({{"name", "v", "safe.test/"},
                           {"name", "v", "tracker.test/"},
                           {"name", "v", "unrated.test/"},
                           {"name", "v", "fresh.test/"}});
        http_.script(test::FakeHttpClient::answer(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><r><d u=\"safe.test\" s=\"1\"/><d u=\"tracker.test\" s=\"2\"/>"
            "<d u=\"unrated.test\" s=\"0\"/><d u=\"fresh.test\" s=\"-1\"/></r>"));
        MainWindow& f = h_.build();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_TRUE(http_.waitForRequests(1));  // the start-up version check has had its answer
        ASSERT_TRUE(test::loadCookies(f));
        QTest::mouseClick(test::analyseButton(f), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return test::removeButton(f)->isVisible(); }));
        ASSERT_TRUE(test::cookieView(f)->isVisible());
    }

    QColor cellBackground(int row, int column) { return test::cellBackground(test::cookieView(*h_.form), row, column); }

    test::FakeHttpClient http_;  // outlives the window
    WindowHarness h_;
};

TEST_F(CookieGrid, ColumnsTitlesAndOptions) {
    QTableView* grid = test::cookieView(*h_.form);
    const char* titles[] = {"Domain", "Path", "Name", "Information"};
    const int widths[] = {136, 103, 165, 182};
    ASSERT_EQ(grid->model()->columnCount(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
        EXPECT_EQ(grid->columnWidth(c), widths[c]);
    }
    EXPECT_FALSE(grid->showGrid());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    // A click on a title neither sorts nor changes the view.
    const QString first = grid->model()->index(0, 0).data().toString();
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 20, 5));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), first);
}

TEST_F(CookieGrid, SafeRowsAreGreenTrackingRowsRedTheRestPlain) {
    QTableView* grid = test::cookieView(*h_.form);
    const QColor plain = grid->palette().color(QPalette::Base);
    // After the analysis the tracking rows come first.
    const QColor expected[] = {QColor(255, 0, 0), QColor(0, 128, 0), plain, plain};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cellBackground(row, column), expected[row]) << "row " << row << " column " << column;
}

TEST_F(CookieGrid, SelectedTrackingRowStaysRedWithHighlightText) {
    QTableView* grid = test::cookieView(*h_.form);
    grid->selectRow(0);
    QTest::qWait(10);
    for (int column = 0; column < 4; ++column) EXPECT_EQ(cellBackground(0, column), QColor(255, 0, 0));
    // The text keeps the highlight text colour (light on the red), not the window text colour:
    // the glyphs' lightest pixels come close to it.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    const QColor text = grid->palette().color(QPalette::HighlightedText);
    int closest = 255 * 3;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            closest = std::min(closest, std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                                            std::abs(c.blue() - text.blue()));
        }
    EXPECT_LT(closest, 24);
}

}  // namespace
}  // namespace cw
