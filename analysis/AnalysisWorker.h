#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Settings.h"
#include "platform/Worker.h"

namespace cw {

// What the analysis worker works on; all of it belongs to the main window and outlives the worker.
struct AnalysisContext {
    const DomainList& domains;
    CookieTable& table;
    std::int32_t& progressIndex;
    std::int32_t& trackingCount;
    HttpClient& http;  // the main window's client, shared with the version check
    MainThread& main;
    MessageBoxes& boxes;
    const Settings& config;                      // AnalysisServiceUrl, SignaturePrefix/Suffix, AnalysisPauseMs
    std::function<void()> showAnalysisProgress;  // run through Main.Synchronize
    std::function<void()> analysisFinished;      // run through Main.Synchronize, always last
};

// The "Analyze cookies" worker: sends the domain list in signed batches of 100 to the reputation
// service, pauses after each request, and applies each answer to the table on its own thread.
// A failure ends the run with an "Error" box; AnalysisFinished always comes last. When the window
// closes (a stop request, or the main thread gone) it ends quietly at its next safe point and
// touches neither the table nor the window again.
class AnalysisWorker : public Worker {
public:
    explicit AnalysisWorker(AnalysisContext context);
    ~AnalysisWorker() override;

protected:
    void execute() override;

private:
    // Sends every batch; returns false when the run was stopped and must end without a trace.
    bool sendBatches();
    // Hands a step to the main thread; false when the window has gone.
    bool synchronize(const std::function<void()>& step);

    AnalysisContext context_;
};

}  // namespace cw
