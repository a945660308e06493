#pragma once

#include <cstddef>
#include <functional>

#include "analysis/CookieAnalysis.h"
#include "inventory/CookieTable.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Settings.h"
#include "platform/Worker.h"

namespace cw {

// What the analysis worker works on; all of it belongs to the main window and outlives the worker.
struct AnalysisContext {
    CookieTable& table;
    HttpClient& http;  // the main window's client, shared with the version check
    MainThread& main;
    MessageBoxes& boxes;
    const Settings& config;  // the verdict source: service address, signature words, pause; lists
    // Runs on the GUI thread after each domain.
    std::function<void(std::size_t done, std::size_t total)> showAnalysisProgress;
    // Runs on the GUI thread, always last.
    std::function<void(const AnalysisResult&)> analysisFinished;
};

// Runs the analysis on a thread of its own and hands its progress and end to the GUI thread. A
// failure is shown in an error box, after which the finishing step still runs. Once the window
// closes it ends at its next safe point and touches neither the table nor the window again.
class AnalysisWorker {
public:
    explicit AnalysisWorker(AnalysisContext context);

    void start();
    void requestStop() { thread_.requestStop(); }
    void join() { thread_.join(); }

private:
    void run();

    AnalysisContext context_;
    WorkerThread thread_;  // last: it stops and joins before the context goes
};

}  // namespace cw
