/*
 * Drives an analysis on a worker. Domains are added one by one to a request document built with
 * the configured prefix and suffix. Every 100th domain and the last one post the document to the
 * analysis service, and its answer is applied to the table after a configured pause. The finishing
 * step then runs on the main thread. A stop request, or a main thread that is gone, ends the run
 * without a report, and an exception is shown in an error box.
 */
#include "analysis/CookManager.h"

#include <chrono>
#include <exception>
#include <string>

#include "analysis/ApplyAnalysisResponse.h"
#include "analysis/RequestDocument.h"

namespace cw {

namespace {
constexpr std::size_t kBatchSize = 100;
}  // namespace

CookManager::CookManager(AnalysisContext context) : context_(std::move(context)) {}

// Stops and joins here, while the members Execute uses still exist.
CookManager::~CookManager() {
    RequestStop();
    Join();
}

void CookManager::Execute() {
    if (!SendBatches() || StopRequested()) return;
    try {
        Synchronize(context_.AnalysisFinished);
    } catch (const std::exception& error) {
        // An exception must not leave the worker's thread: that would end the program.
        ShowFromWorker(context_.Boxes, error.what(), "Error", MessageIcon::Error);
    }
}

// Runs a step on the main thread and returns false once that thread is gone; callers take false as
// the end of the run.
bool CookManager::Synchronize(const std::function<void()>& step) {
    try {
        context_.Main.Synchronize(step);
        return true;
    } catch (const MainThreadGone&) {
        return false;
    }
}

bool CookManager::SendBatches() {
    const auto& config = context_.Config;
    RequestDocument document(config.SignaturePrefix, config.SignatureSuffix);
    const auto count = context_.Domains.Count();
    const HttpCancelCheck cancelled = [this] { return StopRequested(); };
    try {
        document.Begin();
        for (std::size_t i = 0; i < count; ++i) {
            if (StopRequested()) return false;
            document.AddDomain(context_.Domains[i]);
            context_.ProgressIndex = static_cast<std::int32_t>(i);
            if (!Synchronize(context_.ShowAnalysisProgress)) return false;
            // Example: with 250 domains, posts go out after i = 99, 199 and 249, and the last
            // batch holds 50 domains.
            if ((i + 1) % kBatchSize != 0 && i + 1 != count) continue;

            document.Finish();
            const auto answer = context_.Http.Post(config.AnalysisServiceUrl, document.Body(), cancelled);
            // The pause comes after the post and before its answer is applied; a false return ends
            // the run with that answer unapplied.
            if (!SleepFor(std::chrono::milliseconds(config.AnalysisPauseMs))) return false;
            ApplyAnalysisResponse(answer, context_.Table, context_.TrackingCount);
            document.Begin();
        }
    } catch (const std::exception& error) {
        // A request abandoned because the window is closing is no failure to report.
        if (StopRequested()) return false;
        // Whether Execute goes on to the finishing step follows the result of showing the error.
        return ShowFromWorker(context_.Boxes, error.what(), "Error", MessageIcon::Error);
    }
    return true;
}

}  // namespace cw
