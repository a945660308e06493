#include "analysis/AnalysisWorker.h"

#include <chrono>
#include <exception>
#include <string>

#include "analysis/ApplyAnalysisResponse.h"
#include "analysis/RequestDocument.h"

namespace cw {

namespace {
constexpr std::size_t kBatchSize = 100;
}  // namespace

AnalysisWorker::AnalysisWorker(AnalysisContext context) : context_(std::move(context)) {}

void AnalysisWorker::start() {
    thread_.start([this] { run(); });
}

void AnalysisWorker::run() {
    if (!sendBatches() || thread_.stopRequested()) return;
    try {
        synchronize(context_.analysisFinished);
    } catch (const std::exception& error) {
        // An exception must not leave the worker's thread: that would end the program.
        showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
}

bool AnalysisWorker::synchronize(const std::function<void()>& step) {
    try {
        context_.main.synchronize(step);
        return true;
    } catch (const MainThreadGone&) {
        return false;
    }
}

bool AnalysisWorker::sendBatches() {
    const auto& config = context_.config;
    RequestDocument document(config.signaturePrefix, config.signatureSuffix);
    const auto count = context_.domains.count();
    const HttpCancelCheck cancelled = [this] { return thread_.stopRequested(); };
    try {
        document.begin();
        std::size_t inBatch = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (thread_.stopRequested()) return false;
            // A domain the document cannot carry is not asked about: its records stay not analysed.
            if (document.addDomain(context_.domains[i])) ++inBatch;
            context_.progressIndex = static_cast<std::int32_t>(i);
            if (!synchronize(context_.showAnalysisProgress)) return false;
            if (inBatch == 0 || (inBatch < kBatchSize && i + 1 != count)) continue;

            inBatch = 0;
            document.finish();
            const auto answer = context_.http.post(config.analysisServiceUrl, document.body(), cancelled);
            if (!thread_.sleepFor(std::chrono::milliseconds(config.analysisPauseMs))) return false;
            applyAnalysisResponse(answer, context_.table, context_.trackingCount);
            document.begin();
        }
    } catch (const std::exception& error) {
        // A request abandoned because the window is closing is no failure to report.
        if (thread_.stopRequested()) return false;
        return showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
    return true;
}

}  // namespace cw
