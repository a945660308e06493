/*
 * Runs a removal on a WorkerThread and reports how it ended through message boxes and main-thread
 * callbacks. run removes the cookies, returns quietly after a cancel or a stop, and otherwise
 * shows an error, an undo offer or a summary. It then hands the result to removalFinished on the
 * main thread, and after that step may hand over undoRequested.
 */
#include "removal/RemovalWorker.h"

namespace cw {

RemovalWorker::RemovalWorker(RemovalContext context) : context_(std::move(context)) {}

void RemovalWorker::start() {
    thread_.start([this] { run(); });
}

void RemovalWorker::run() {
    const auto result = removeTrackingCookies(
        context_.table, context_.settings, workerPhaseCallbacks(thread_, context_.main, context_.showRemovalProgress));
    // A stop requested after the run had already ended still shows no box and calls nothing, since
    // the window may be gone.
    if (result.outcome == PhaseOutcome::Cancelled || thread_.stopRequested()) return;

    bool undo = false;
    if (result.outcome == PhaseOutcome::Failed) {
        showFromWorker(context_.boxes, result.failure, "Error", MessageIcon::Error);
    } else if (result.tally.removed > 0 && !result.backupPath.empty()) {
        undo = undoAskedFromWorker(context_.boxes, result.summary(), "Crumbwarden", MessageIcon::Information);
    } else if (result.hasSummary()) {
        showFromWorker(context_.boxes, result.summary(), "Crumbwarden", MessageIcon::Information);
    }
    // undoRequested is handed over only when the first hand-over returned true and the user chose
    // Undo.
    if (finishOnMainThread(context_.main, context_.boxes, [&] { context_.removalFinished(result); }) && undo)
        finishOnMainThread(context_.main, context_.boxes, context_.undoRequested);
}

}  // namespace cw
