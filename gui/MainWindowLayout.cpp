// The main window's controls: places, sizes, captions and looks.
#include <QFrame>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "gui/AccessibleControls.h"
#include "gui/BrowserTab.h"
#include "gui/BrowserTabRow.h"
#include "gui/ClickableLabel.h"
#include "gui/CookieGrid.h"
#include "gui/CookieTableModel.h"
#include "gui/FocusMark.h"
#include "gui/Look.h"
#include "gui/MainWindow.h"
#include "gui/PictureButton.h"
#include "gui/Pictures.h"
#include "gui/SeverityDelegate.h"

namespace cw {
namespace {

// Text colour for the grid's status notices.
const QColor kNoticeGrey(160, 160, 164);

// The object name set here is what a stylesheet selector matches, as in #gridFrame below. The
// geometry is absolute, in the parent's pixels. The control is returned so a new expression can be
// placed in one call.
template <typename T>
T* place(T* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

PictureButton* image(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return place(new PictureButton(parent), name, left, top, width, height);
}

// A tab has four picture states. ClickedAgain reuses the clicked picture, so clicking an already
// selected tab looks the same. Every tab starts in Default.
void setTabPictures(PictureButton* tab, const char* browser) {
    tab->setPicture(PictureState::Default, picture(browser, "default"));
    tab->setPicture(PictureState::Entered, picture(browser, "entered"));
    tab->setPicture(PictureState::Clicked, picture(browser, "clicked"));
    tab->setPicture(PictureState::ClickedAgain, picture(browser, "clicked"));
    tab->setState(PictureState::Default);
}

// Window buttons use a Down picture where tabs use Clicked.
void setButtonPictures(PictureButton* button, const char* name) {
    button->setPicture(PictureState::Default, picture(name, "default"));
    button->setPicture(PictureState::Entered, picture(name, "entered"));
    button->setPicture(PictureState::Down, picture(name, "down"));
    button->setState(PictureState::Default);
}

ClickableLabel* tabLabel(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
    auto* label = place(new ClickableLabel(QString::fromLatin1(caption), parent), name, left, top, width, 16);
    label->setFont(tahoma(13));
    // The label grows with its text, so a wider Tahoma never cuts the browser's name.
    label->resize(std::max(width, label->sizeHint().width()), 16);
    return label;
}

BrowserTab* browserTab(PictureButton* picture, ClickableLabel* label, Browser browser, const char* name,
                       QObject* parent) {
    auto* tab = new BrowserTab(picture, label, browser, parent);
    tab->setObjectName(QString::fromLatin1(name));
    return tab;
}

// Every link sits on the same line, top 36 and 16 high. The text takes the palette's highlight
// colour, and a pointing-hand cursor marks it clickable.
ClickableLabel* link(QWidget* parent, const char* name, const char* caption, int left, int width) {
    auto* label = place(new ClickableLabel(QString::fromLatin1(caption), parent), name, left, 36, width, 16);
    label->setFont(tahoma(13));
    setTextColour(label, label->palette().color(QPalette::Highlight));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Notices are placed in the grid frame at top 120, all on the same line.
QLabel* notice(QWidget* parent, const char* name, const QString& caption, int left, int width) {
    auto* label = place(new QLabel(caption, parent), name, left, 120, width, 16);
    label->setFont(tahoma(13));
    setTextColour(label, kNoticeGrey);
    return label;
}

// All phase buttons are 137 by 36 at top 428. Their lefts of 16, 159, 302 and 445 step by 143,
// which leaves a 6-pixel gap between buttons.
QPushButton* phaseButton(QWidget* parent, const char* name, const char* caption, int left) {
    auto* button = place(new QPushButton(QString::fromLatin1(caption), parent), name, left, 428, 137, 36);
    button->setFont(tahoma(12));
    return button;
}

}  // namespace

void MainWindow::buildLayout() {
    setWindowTitle(QStringLiteral("Crumbwarden"));
    // The system frame is removed, while the system menu and minimise hints are kept.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFont(tahoma(11));
    auto* client = accentFramedClientArea(this, QSize(640, 479));
    fill(client, Qt::white);

    auto* background = place(new QFrame(client), "background", -1, -1, 666, 480);
    fill(background, Qt::white);

    // The tabs are 149 wide but step by 148, so each overlaps the one before by one pixel. The
    // filler starts at 312 + 148 = 460 and ends at 625, the same right edge as the separator, grid
    // frame and accent line (16 + 609).
    auto* ieTab = image(background, "ieTab", 16, 96, 149, 37);
    setTabPictures(ieTab, "ie");
    auto* chromeTab = image(background, "chromeTab", 164, 96, 149, 37);
    setTabPictures(chromeTab, "ch");
    auto* firefoxTab = image(background, "firefoxTab", 312, 96, 149, 37);
    setTabPictures(firefoxTab, "fx");
    auto* tabFiller = image(background, "tabFiller", 460, 96, 165, 37);
    tabFiller->setPicture(PictureState::Default, picture("emptab"));
    auto* tabSeparator = image(background, "tabSeparator", 16, 133, 609, 9);
    tabSeparator->setPicture(PictureState::Default, picture("separator"));
    setAccessibleRole(tabFiller, QAccessible::Graphic);
    setAccessibleRole(tabSeparator, QAccessible::Separator);
    auto* ieLabel = tabLabel(background, "ieLabel", "Internet Explorer", 58, 109, 96);
    auto* chromeLabel = tabLabel(background, "chromeLabel", "Google Chrome", 209, 109, 88);
    auto* firefoxLabel = tabLabel(background, "firefoxLabel", "Mozilla Firefox", 360, 109, 82);
    // The tabs are handed over in Internet Explorer, Chrome, Firefox order, each pairing its
    // picture with its label.
    tabs_ = new BrowserTabRow({browserTab(ieTab, ieLabel, Browser::InternetExplorer, "ieBrowserTab", this),
                               browserTab(chromeTab, chromeLabel, Browser::Chrome, "chromeBrowserTab", this),
                               browserTab(firefoxTab, firefoxLabel, Browser::Firefox, "firefoxBrowserTab", this)},
                              tabFiller, *this);
    headerImage_ = image(background, "headerImage", 0, 0, 643, 66);
    headerImage_->setPicture(PictureState::Default, picture("header"));
    // These buttons are created after the header, so as later siblings they stack above it.
    // Minimise spans 552 to 583, close 585 to 623, both one pixel above the top edge.
    minimizeButton_ = image(background, "minimizeButton", 552, -1, 32, 20);
    setButtonPictures(minimizeButton_, "min");
    closeButton_ = image(background, "closeButton", 585, -1, 39, 20);
    setButtonPictures(closeButton_, "close");
    // From right to left the links span 599–623, 492–583, 438–477 and 380–423.
    contactSupportLink_ = link(background, "contactSupportLink", "Contact Support", 492, 92);
    helpLink_ = link(background, "helpLink", "Help", 599, 25);
    updateLink_ = link(background, "updateLink", "Update", 438, 40);
    restoreLink_ = link(background, "restoreLink", "Restore", 380, 44);

    // The frame starts at top 142, just below the separator (133 + 9).
    auto* gridFrame = place(new QFrame(background), "gridFrame", 16, 142, 609, 278);
    gridFrame->setStyleSheet(
        QStringLiteral("#gridFrame { background: white; border: 1px solid rgb(160, 160, 160); border-top: none; }"));
    loadHint_ = notice(gridFrame, "loadHint",
                       QString::fromUtf8("Click \u201cGet cookie lists\u201d to load existing cookies"), 168, 267);
    loadingNotice_ = notice(gridFrame, "loadingNotice", QStringLiteral("Loading cookies..."), 246, 171);
    analysingNotice_ = notice(gridFrame, "analysingNotice", QStringLiteral("Analyzing cookies..."), 240, 182);
    removingNotice_ = notice(gridFrame, "removingNotice", QStringLiteral("Removing cookies..."), 228, 171);
    noCookiesNotice_ = notice(gridFrame, "noCookiesNotice", QStringLiteral("Cookies not found"), 241, 106);

    cookieView_ = place(new QTableView(gridFrame), "cookieView", -2, 0, 610, 280);
    cookieView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cookieView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cookieView_->setSelectionMode(QAbstractItemView::SingleSelection);
    cookieView_->setShowGrid(false);
    cookieView_->setSortingEnabled(false);
    // Tab leaves the grid for the next control; the arrows move within it.
    cookieView_->setTabKeyNavigation(false);
    cookieView_->setWordWrap(false);
    cookieView_->verticalHeader()->hide();
    cookieView_->verticalHeader()->setDefaultSectionSize(17);
    QHeaderView* titles = cookieView_->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionsMovable(false);
    // Fixed sections keep the widths set below. They total 586 (136 + 103 + 165 + 182) within the
    // 610-wide view.
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setFont(tahoma(12));
    titles->setStretchLastSection(false);
    // paintCell casts itemDelegate() to SeverityDelegate, so that cast relies on this delegate
    // staying installed.
    cookieView_->setItemDelegate(new SeverityDelegate(cookieView_));
    // The model reads session_.table and is parented to the view.
    auto* model = new CookieTableModel(session_.table, cookieView_);
    cookieView_->setModel(model);
    const int widths[] = {136, 103, 165, 182};
    for (int column = 0; column < 4; ++column) cookieView_->setColumnWidth(column, widths[column]);

    grid_ = std::make_unique<CookieGrid>(cookieView_, model, noCookiesNotice_);

    progressBar_ = place(new QProgressBar(gridFrame), "progressBar", 48, 136, 505, 16);
    // The 0..100 range makes progress values percentages.
    progressBar_->setRange(0, 100);
    useAccentBar(progressBar_);

    // This one-pixel line at top 65 is the last row of the 66-high header.
    auto* accentLine = place(new QFrame(background), "accentLine", 16, 65, 609, 1);
    fill(accentLine, kAccentColour);

    loadButton_ = phaseButton(background, "loadButton", "Get Cookie Lists", 16);
    analyseButton_ = phaseButton(background, "analyseButton", "Analyze cookies", 159);
    removeButton_ = phaseButton(background, "removeButton", "Remove bad cookies", 302);
    exitButton_ = phaseButton(background, "exitButton", "Exit", 445);
    focusMark_ = new FocusMark(background);  // last, so it lies above every control
}

}  // namespace cw
