#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessList.h"
#include "platform/Worker.h"
#include "removal/Restore.h"

namespace cw {

// What the restore worker works on; the references belong to the main window and outlive the worker.
struct RestoreContext {
    MainThread& main;
    MessageBoxes& boxes;
    ProcessList& processes;
    std::string backupPath;
    // Runs on the GUI thread, always last, with the rows that are back in their stores (none when
    // nothing was restored).
    std::function<void(const std::vector<RestoredRow>& rows)> restoreFinished;
};

// Puts a backup's cookies back into their stores on a thread of its own: the running-browser
// guard first (a cancel there touches nothing and tells nothing more), then the restore, then a
// box that says what came back and what was left, or why the backup could not be read. Once the
// window closes it stops after the cookie in hand; what came back so far stays, the rest can be
// restored later.
class RestoreWorker {
public:
    explicit RestoreWorker(RestoreContext context);

    void start();
    void requestStop() { thread_.requestStop(); }
    void join() { thread_.join(); }

private:
    void run();

    RestoreContext context_;
    WorkerThread thread_;  // last: it stops and joins before the context goes
};

}  // namespace cw
