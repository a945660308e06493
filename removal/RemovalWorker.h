#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "inventory/CookieTable.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Worker.h"
#include "removal/CookieRemoval.h"

namespace cw {

// What the removal worker works on; the references belong to the main window and outlive the worker.
struct RemovalContext {
    CookieTable& table;
    MainThread& main;
    MessageBoxes& boxes;
    RemovalSettings settings;  // the keep list and the backups' folder
    // Runs on the GUI thread after each record.
    std::function<void(std::size_t done, std::size_t total)> showRemovalProgress;
    // Runs on the GUI thread after the end box.
    std::function<void(const RemovalResult&)> removalFinished;
    // Runs on the GUI thread after the finishing step when the user chose Undo in the end box.
    std::function<void()> undoRequested = [] {};
};

// Runs the removal on a thread of its own and hands its progress and end to the GUI thread. A
// failure is shown in an error box; a run that ends well and handled a cookie tells how many
// were removed and how many were left, and offers to undo a run that removed any; then the
// finishing step runs, and the undo when the user asked for it. Once the window closes it
// stops after the record in hand and touches nothing of the window again.
class RemovalWorker {
public:
    explicit RemovalWorker(RemovalContext context);

    void start();
    void requestStop() { thread_.requestStop(); }
    void join() { thread_.join(); }

private:
    void run();

    RemovalContext context_;
    WorkerThread thread_;  // last: it stops and joins before the context goes
};

}  // namespace cw
