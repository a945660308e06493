#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <string>
#include <utility>

#include "gui/BackgroundJobs.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgressHandOver.h"
#include "platform/HttpClient.h"
#include "platform/ProcessList.h"
#include "platform/Settings.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace cw {

class BrowserTabRow;
class CookieGrid;
struct CookieSession;
struct AnalysisResult;
struct LoadResult;
struct RemovalResult;

// The controls of the phases, which the window builds: a button for each, the hint before the load,
// the notice of each phase while it runs, and the bar of its progress.
struct PhaseControls {
    QPushButton* loadButton;
    QPushButton* analyseButton;
    QPushButton* removeButton;
    QPushButton* exitButton;
    QLabel* loadHint;
    QLabel* loadingNotice;
    QLabel* analysingNotice;
    QLabel* removingNotice;
    QProgressBar* progressBar;
};

// What the phases work with besides the session.
struct PhaseServices {
    Settings config;  // the verdict source: service address, signature words, pause; lists
    MessageBoxes& boxes;
    ProcessList& processes;
    HttpClient& http;  // the main window's client, shared with the version check
    std::string keepListPath;
    std::string backupFolder;
};

// The three phases, in the order the window offers them: "Get Cookie Lists" reads the stores,
// "Analyze cookies" judges their cookies, "Remove bad cookies" deletes the tracking ones. Each asks
// the running-browser guard first, then runs on a worker while the window shows it busy (the
// phase's notice and progress, the grid and the tabs left alone), then shows its end and offers the
// next phase's button in the place of the last one. Closing the window stops a phase at its next
// safe point; its end is not shown.
class PhaseFlow : public QObject {
    Q_OBJECT

public:
    PhaseFlow(PhaseControls controls, PhaseServices services, CookieSession& session, CookieGrid& grid,
              BrowserTabRow& tabs, QWidget& window);

    // What the phase buttons do.
    void load();
    void analyse();
    void remove();

    // While a restore runs the phase buttons take no click.
    void setPhaseButtonsEnabled(bool enabled);

    // Stops a phase still running and waits for it; its end is dropped. Any thread.
    void stop() { jobs_.stop(); }

signals:
    // The user chose Undo in the removal's end box.
    void undoRequested(const std::string& backupPath);

private:
    // True when the user cancelled the running-browser guard's box.
    bool cancelledWhileBrowsersRun();
    // Reads the keep list for a removal about to start; false when the user chose not to go on.
    bool readKeepListForRemoval();
    // The callbacks of a phase run by the job: its progress goes to the bar.
    PhaseCallbacks phaseCallbacks(const JobStop& stop);

    void onLoadEnded(JobResult<LoadResult>& end);
    void showLoaded(const LoadResult& loaded);
    void onAnalysisEnded(JobResult<AnalysisResult>& end);
    void showAnalysed(const AnalysisResult& result);
    void onRemovalEnded(JobResult<RemovalResult>& end);
    void showRemoved();

    // Before a worker starts: the grid leaves the table, the phase's notice and the bar show, and
    // nothing that could change the table stays clickable.
    void showBusy(QLabel* notice, QPushButton* phaseButton);
    // Once the worker has ended: the notice and the bar go and the tabs take clicks again.
    void showIdle(QLabel* notice);
    // Selects the first tab with cookies: without an Internet Explorer folder its tab is empty.
    void selectFirstTabWithCookies();
    // Disables the phase button pressed, noting whether it had the focus that Qt then hands on to
    // the next control.
    void disablePhaseButton(QPushButton* pressed);
    // Shows the next phase's button in the place of the last one; the focus the last one handed on
    // comes to it, so that a keyboard user goes on with the same key.
    void showNextPhaseButton(QPushButton* next, const QWidget* last);
    void setProgressPosition(std::size_t done, std::size_t total);

    PhaseControls controls_;
    PhaseServices services_;
    CookieSession& session_;
    CookieGrid& grid_;
    BrowserTabRow& tabs_;
    QWidget& window_;
    bool phaseFocusHandedOn_ = false;      // the phase button pressed had the focus
    QPointer<QWidget> phaseFocusTakenBy_;  // the control Qt handed it to
    // The bar's position, at most once a frame; a phase's end flushes it first, so that the bar shows
    // the last step and no step comes after the end.
    ProgressHandOver<std::pair<std::size_t, std::size_t>> progress_{
        *this,
        [this](const std::pair<std::size_t, std::size_t>& step) { setProgressPosition(step.first, step.second); }};
    BackgroundJobs jobs_{*this};  // last: it stops a phase before the members it uses go
};

}  // namespace cw
