// The main window's roles and their wiring, its start-up step and the end of the program.
#include "gui/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "gui/AccessibleControls.h"
#include "gui/BrowserTab.h"
#include "gui/BrowserTabRow.h"
#include "gui/ClickableLabel.h"
#include "gui/CookieGrid.h"
#include "gui/Guarded.h"
#include "gui/KeepAndRestore.h"
#include "gui/PhaseFlow.h"
#include "gui/PictureButton.h"
#include "gui/ProgressPosition.h"
#include "gui/UpdateChecker.h"
#include "gui/WindowDrag.h"
#include "inventory/CookieLoad.h"

namespace cw {

// The order matters: the roles take the controls the layout built, the wiring connects those
// roles, and start runs last with everything connected. A failure in start is shown in an error
// box and the window is still built.
MainWindow::MainWindow(MainWindowServices services) : services_(std::move(services)) {
    installAccessibleControls();
    buildLayout();
    setUpKeyboardAndReaders();
    makeRoles();
    wireControls();
    guarded(services_.boxes, [this] { start(); });
}

// The roles stop their workers before the members those use go. The grid's model is a child
// widget's and outlives the members; detached here, the grid cannot read the cookie table after the
// table is gone while the base class hides the window.
MainWindow::~MainWindow() {
    stopRoles();
    grid_->detach();
}

void MainWindow::makeRoles() {
    MainWindowServices& s = services_;
    // The drag asks the desktop services for the cursor position, so fakes can feed it positions.
    headerDrag_ = new WindowDrag(*this, [this] { return services_.desktop.cursorPos(); });
    headerDrag_->setObjectName(QStringLiteral("headerDrag"));
    updateChecker_ = new UpdateChecker(
        {s.config, s.http, s.boxes, s.desktop, s.appVersion, s.makeDialogHttpClient, s.installerPath}, *this);
    phaseFlow_ = new PhaseFlow({loadButton_, analyseButton_, removeButton_, exitButton_, loadHint_, loadingNotice_,
                                analysingNotice_, removingNotice_, progressBar_},
                               {s.config, s.boxes, s.processes, s.http, s.keepListPath, s.backupFolder}, session_,
                               *grid_, *tabs_, *this);
    // programEnding is answered by the update checker, so a backup listing or pruning that ends
    // once the program is ending shows nothing.
    keepAndRestore_ = new KeepAndRestore({s.boxes, s.processes, s.keepListPath, s.backupFolder, s.listBackups,
                                          s.deleteOldBackups, [this] { return updateChecker_->programEnding(); }},
                                         session_, *grid_, cookieView_, *this);
}

void MainWindow::wireControls() {
    MessageBoxes& boxes = services_.boxes;
    connect(tabs_, &BrowserTabRow::browserChosen, this,
            [this](Browser browser) { guarded(services_.boxes, [&] { grid_->choose(browser); }); });
    connect(phaseFlow_, &PhaseFlow::undoRequested, this, [this](const std::string& backupPath) {
        guarded(services_.boxes, [&] { keepAndRestore_->startRestore(backupPath); });
    });
    // While a restore runs the phase buttons take no clicks and the bar shows, reset to zero
    // first; when it ends the bar is hidden again.
    connect(keepAndRestore_, &KeepAndRestore::restoreRunning, phaseFlow_, [this](bool running) {
        phaseFlow_->setPhaseButtonsEnabled(!running);
        if (running) progressBar_->setValue(0);
        progressBar_->setVisible(running);
    });
    connect(
        keepAndRestore_, &KeepAndRestore::restoreProgress, progressBar_, [this](std::size_t done, std::size_t total) {
            // The counts are narrowed to 32 bits for progressPosition, whose result is the bar's
            // value.
            progressBar_->setValue(progressPosition(static_cast<std::int32_t>(done), static_cast<std::int32_t>(total)));
        });
    // Exit and the close picture both call close(), so they take the same closeEvent path as a
    // close by the system.
    connectGuarded(exitButton_, &QPushButton::clicked, this, boxes, [this] { close(); });
    connectGuarded(restoreLink_, &ClickableLabel::click, this, boxes, [this] { keepAndRestore_->openRestoreDialog(); });
    connectGuarded(updateLink_, &ClickableLabel::click, this, boxes, [this] { updateChecker_->checkForUpdates(); });

    // The frameless window's own controls.
    connectGuarded(headerImage_, &PictureButton::mouseDown, this, boxes, [this] { headerDrag_->press(); });
    // The header picture's press, move and release drive the drag in that order; it is how the
    // frameless window is moved.
    connectGuarded(headerImage_, &PictureButton::mouseMove, this, boxes, [this] { headerDrag_->move(); });
    connectGuarded(headerImage_, &PictureButton::mouseUp, this, boxes, [this] { headerDrag_->release(); });
    connectGuarded(minimizeButton_, &PictureButton::click, this, boxes, [this] { showMinimized(); });
    connectGuarded(closeButton_, &PictureButton::click, this, boxes, [this] { close(); });
    // Help and support hand pages under the configured site's base address to the user's default
    // program.
    connectGuarded(helpLink_, &ClickableLabel::click, this, boxes,
                   [this] { services_.desktop.openUrl(services_.config.siteBaseUrl + "/help/"); });
    connectGuarded(contactSupportLink_, &ClickableLabel::click, this, boxes,
                   [this] { services_.desktop.openUrl(services_.config.siteBaseUrl + "/support/"); });
}

void MainWindow::start() {
    // The later phases' buttons, the notices, the bar and the grid's no-cookies notice start
    // hidden.
    for (QWidget* control :
         std::initializer_list<QWidget*>{analyseButton_, removeButton_, exitButton_, progressBar_, loadingNotice_,
                                         analysingNotice_, removingNotice_, noCookiesNotice_})
        control->hide();

    // A discovery failure is reported and no store counts as found; start-up goes on.
    const DiscoveryReport found = addDiscoveredStores(services_.discovery, session_.table);
    // Each discovery error gets its own box, shown one after another before the tabs are placed.
    for (const auto& message : found.errors)
        services_.boxes.show(message, "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
    session_.ieCookieDir = found.ieCookieDir;
    // The IE tab is placed only when discovery returned an IE cookie folder.
    tabs_->place(!found.ieCookieDir.empty());

    cookieView_->hide();
    tabs_->label(session_.table);
    // Choosing the first shown tab's browser needs place to have shown at least one tab.
    grid_->choose(tabs_->shown().front()->browser());
    // Prunes old backups on a worker and reads the keep list here, on the GUI thread.
    keepAndRestore_->loadUserFiles();

    updateChecker_->checkAtStartUp();
}

// Shared by closeEvent and the destructor; each role stops its running work and waits for it, and
// the end of that work is dropped.
void MainWindow::stopRoles() {
    updateChecker_->stop();
    phaseFlow_->stop();
    keepAndRestore_->stop();
}

// The workers are stopped before the event loop is told to quit, so no late end of their work
// reaches a closing window.
void MainWindow::closeEvent(QCloseEvent* event) {
    stopRoles();
    QCoreApplication::quit();
    event->accept();
}

}  // namespace cw
