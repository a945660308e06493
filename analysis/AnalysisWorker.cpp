#include "analysis/AnalysisWorker.h"

#include <exception>
#include <string_view>
#include <vector>

#include "analysis/VerdictSource.h"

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
    const auto count = context_.domains.count();
    std::vector<std::string_view> batch;
    try {
        const auto source = makeVerdictSource(context_.config, context_.http, context_.table);
        for (std::size_t i = 0; i < count; ++i) {
            if (thread_.stopRequested()) return false;
            batch.push_back(context_.domains[i]);
            context_.progressIndex = static_cast<std::int32_t>(i);
            if (!synchronize(context_.showAnalysisProgress)) return false;
            if ((i + 1) % kBatchSize != 0 && i + 1 != count) continue;

            if (!source->judge(batch, context_.table, context_.trackingCount, thread_)) return false;
            batch.clear();
        }
    } catch (const std::exception& error) {
        // A request abandoned because the window is closing is no failure to report.
        if (thread_.stopRequested()) return false;
        return showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
    return true;
}

}  // namespace cw
