/*
 * Runs analyseCookies on the worker thread, with callbacks tied to that thread and the main
 * thread. It then shows any failure and hands the result to the GUI thread. A cancel or a stop
 * request ends it without a word.
 */
#include "analysis/AnalysisWorker.h"

namespace cw {

AnalysisWorker::AnalysisWorker(AnalysisContext context) : context_(std::move(context)) {}

void AnalysisWorker::start() {
    thread_.start([this] { run(); });
}

void AnalysisWorker::run() {
    const auto result = analyseCookies(context_.table, context_.http, context_.config,
                                       workerPhaseCallbacks(thread_, context_.main, context_.showAnalysisProgress));
    if (result.outcome == PhaseOutcome::Cancelled || thread_.stopRequested()) return;
    if (result.outcome == PhaseOutcome::Failed &&
        !showFromWorker(context_.boxes, result.failure, "Error", MessageIcon::Error))
        return;
    // Checked again because a stop may be requested while the error box is shown.
    if (thread_.stopRequested()) return;
    finishOnMainThread(context_.main, context_.boxes, [&] { context_.analysisFinished(result); });
}

}  // namespace cw
