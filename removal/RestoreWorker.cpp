/*
 * Runs restoreBackup on a worker thread with the browser check and stop requests as callbacks,
 * shows its summary or error in a box, then hands the restored rows to the main thread.
 */
#include "removal/RestoreWorker.h"

#include <exception>
#include <stdexcept>

#include "inventory/RunningBrowserGuard.h"
#include "removal/Restore.h"

namespace cw {

RestoreWorker::RestoreWorker(RestoreContext context) : context_(std::move(context)) {}

void RestoreWorker::start() {
    thread_.start([this] { run(); });
}

void RestoreWorker::run() {
    const auto browsersClosed = [this] { return !checkRunningBrowsers(context_.processes, context_.boxes); };
    PhaseCallbacks callbacks;
    callbacks.cancelled = [this] { return thread_.stopRequested(); };
    std::vector<RestoredRow> rows;
    try {
        RestoreReport report = restoreBackup(context_.backupPath, browsersClosed, callbacks);
        // A stop means the window is closing: no box is shown and restoreFinished is never called.
        if (thread_.stopRequested()) return;
        rows = std::move(report.rows);
        if (!report.browsersRunning)
            showFromWorker(context_.boxes, restoreSummary(report), "Crumbwarden", MessageIcon::Information);
    } catch (const MainThreadGone&) {
        return;
    } catch (const std::exception& error) {
        if (thread_.stopRequested()) return;
        showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
    // Reached after the summary box or an error box; rows stays empty when the restore threw.
    finishOnMainThread(context_.main, context_.boxes, [&] { context_.restoreFinished(rows); });
}

}  // namespace cw
