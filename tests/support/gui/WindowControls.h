#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <stdexcept>
#include <string>

#include "gui/BrowserTab.h"
#include "gui/ClickableLabel.h"
#include "gui/CookieTableModel.h"
#include "gui/KeepAndRestore.h"
#include "gui/PhaseFlow.h"
#include "gui/PictureButton.h"
#include "gui/UpdateChecker.h"
#include "gui/WindowDrag.h"

namespace cw::test {

// The window's child of that type and object name, found as a user's tool would find it.
template <typename T>
T* child(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::runtime_error(std::string("the window has no control named ") + name);
    return found;
}

// The main window's controls by their object names.
inline PictureButton* ieTab(const QObject& w) { return child<PictureButton>(w, "ieTab"); }
inline PictureButton* chromeTab(const QObject& w) { return child<PictureButton>(w, "chromeTab"); }
inline PictureButton* firefoxTab(const QObject& w) { return child<PictureButton>(w, "firefoxTab"); }
inline PictureButton* tabFiller(const QObject& w) { return child<PictureButton>(w, "tabFiller"); }
inline PictureButton* tabSeparator(const QObject& w) { return child<PictureButton>(w, "tabSeparator"); }
inline ClickableLabel* ieLabel(const QObject& w) { return child<ClickableLabel>(w, "ieLabel"); }
inline ClickableLabel* chromeLabel(const QObject& w) { return child<ClickableLabel>(w, "chromeLabel"); }
inline ClickableLabel* firefoxLabel(const QObject& w) { return child<ClickableLabel>(w, "firefoxLabel"); }
inline BrowserTab* ieBrowserTab(const QObject& w) { return child<BrowserTab>(w, "ieBrowserTab"); }
inline BrowserTab* chromeBrowserTab(const QObject& w) { return child<BrowserTab>(w, "chromeBrowserTab"); }
inline BrowserTab* firefoxBrowserTab(const QObject& w) { return child<BrowserTab>(w, "firefoxBrowserTab"); }
inline PictureButton* headerImage(const QObject& w) { return child<PictureButton>(w, "headerImage"); }
inline PictureButton* minimizeButton(const QObject& w) { return child<PictureButton>(w, "minimizeButton"); }
inline PictureButton* closeButton(const QObject& w) { return child<PictureButton>(w, "closeButton"); }
inline ClickableLabel* contactSupportLink(const QObject& w) { return child<ClickableLabel>(w, "contactSupportLink"); }
inline ClickableLabel* helpLink(const QObject& w) { return child<ClickableLabel>(w, "helpLink"); }
inline ClickableLabel* updateLink(const QObject& w) { return child<ClickableLabel>(w, "updateLink"); }
inline QFrame* gridFrame(const QObject& w) { return child<QFrame>(w, "gridFrame"); }
inline QLabel* loadHint(const QObject& w) { return child<QLabel>(w, "loadHint"); }
inline QLabel* loadingNotice(const QObject& w) { return child<QLabel>(w, "loadingNotice"); }
inline QLabel* analysingNotice(const QObject& w) { return child<QLabel>(w, "analysingNotice"); }
inline QLabel* removingNotice(const QObject& w) { return child<QLabel>(w, "removingNotice"); }
inline QLabel* noCookiesNotice(const QObject& w) { return child<QLabel>(w, "noCookiesNotice"); }
inline QTableView* cookieView(const QObject& w) { return child<QTableView>(w, "cookieView"); }
inline QProgressBar* progressBar(const QObject& w) { return child<QProgressBar>(w, "progressBar"); }
inline QPushButton* loadButton(const QObject& w) { return child<QPushButton>(w, "loadButton"); }
inline QPushButton* analyseButton(const QObject& w) { return child<QPushButton>(w, "analyseButton"); }
inline QPushButton* removeButton(const QObject& w) { return child<QPushButton>(w, "removeButton"); }
inline QPushButton* exitButton(const QObject& w) { return child<QPushButton>(w, "exitButton"); }

// The grid's model, through which the grid reads the cookie table.
inline CookieTableModel* gridModel(const QObject& w) { return qobject_cast<CookieTableModel*>(cookieView(w)->model()); }

// The window's role objects by their object names.
inline PhaseFlow* phaseFlow(const QObject& w) { return child<PhaseFlow>(w, "phaseFlow"); }
inline KeepAndRestore* keepAndRestore(const QObject& w) { return child<KeepAndRestore>(w, "keepAndRestore"); }
inline UpdateChecker* updateChecker(const QObject& w) { return child<UpdateChecker>(w, "updateChecker"); }
inline WindowDrag* headerDrag(const QObject& w) { return child<WindowDrag>(w, "headerDrag"); }

// Clicks "Get Cookie Lists" and waits until the load has ended: the next phase's button shows, or
// the load button takes clicks again (the guard's box was cancelled, or the load failed). False when
// neither came.
inline bool loadCookies(const QObject& w) {
    QTest::mouseClick(loadButton(w), Qt::LeftButton);
    return QTest::qWaitFor([&] { return analyseButton(w)->isVisible() || loadButton(w)->isEnabled(); });
}

// The browser whose tab is selected, as the user sees it.
inline Browser selectedBrowser(const QObject& w) {
    if (chromeBrowserTab(w)->isSelected()) return Browser::Chrome;
    if (firefoxBrowserTab(w)->isSelected()) return Browser::Firefox;
    return Browser::InternetExplorer;
}

}  // namespace cw::test
