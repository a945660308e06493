#include "analysis/AnalysisWorker.h"

#include <exception>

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
    if (thread_.stopRequested()) return;
    try {
        context_.main.synchronize([&] { context_.analysisFinished(result); });
    } catch (const MainThreadGone&) {
        // The window has closed; nothing is left to tell it.
    } catch (const std::exception& error) {
        // An exception must not leave the worker's thread: that would end the program.
        showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
}

}  // namespace cw
