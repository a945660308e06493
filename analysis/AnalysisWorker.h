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
    const Settings& config;                      // the verdict source: service address, signature words, pause; lists
    std::function<void()> showAnalysisProgress;  // runs on the GUI thread after each domain
    std::function<void()> analysisFinished;      // runs on the GUI thread, always last
};

// Asks the verdict source about every domain, in batches of 100, and writes the verdicts into the
// table: the reputation service (signed requests, a pause after each) or the tracker lists. A
// failure ends the run with an error box and keeps the verdicts already written. Once the window closes it
// ends at its next safe point and touches neither the table nor the window again.
class AnalysisWorker {
public:
    explicit AnalysisWorker(AnalysisContext context);

    void start();
    void requestStop() { thread_.requestStop(); }
    void join() { thread_.join(); }

private:
    void run();
    // Sends every batch; returns false when the run was stopped and must end without a trace.
    bool sendBatches();
    // Hands a step to the main thread; false when the window has gone.
    bool synchronize(const std::function<void()>& step);

    AnalysisContext context_;
    WorkerThread thread_;  // last: it stops and joins before the context goes
};

}  // namespace cw
