#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "inventory/CookieTable.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Worker.h"
#include "removal/KeepList.h"

namespace cw {

// What the removal worker works on; the references belong to the main window and outlive the worker.
struct RemovalContext {
    CookieTable& table;
    std::int32_t& progressIndex;
    MainThread& main;
    MessageBoxes& boxes;
    const KeepList& keep;                       // the sites whose cookies stay
    std::string backupFolder;                   // where the run's backup goes
    std::string& backupPath;                    // set to the run's backup, empty when it removed nothing
    std::function<void()> showRemovalProgress;  // runs on the GUI thread after each record
    std::function<void()> removalFinished;      // runs on the GUI thread after the end box
    // Runs on the GUI thread after the finishing step when the user chose Undo in the end box.
    std::function<void()> undoRequested = [] {};
};

// Deletes every tracking cookie whose site the keep list does not name (those are counted and
// stay) from its own store (an Internet Explorer cookie's file, a Chrome or
// Firefox cookie's row in its record's store, opened when first needed), each deletion committed
// by itself so that a failure loses no work, and drops its record from the table. Before the first
// deletion every cookie to remove is copied whole into a new backup, committed; a backup that
// cannot be written stops the run before it deletes anything, with a sentence. A failed
// deletion ends the run at that record with an error box; the records not yet handled stay
// tracking. A store that more than one name (a hard link) reaches is never written, and an Internet
// Explorer file that also holds cookies that are not tracking is never deleted: their tracking
// cookies stay listed. A row or file that has gone or changed since it was listed is left alone; a run that
// ends well tells how many cookies were removed and how many were left, and offers to undo a run
// that removed any. Every store is closed
// before the finishing step, so the browsers can have them back at once. Once the window closes it stops
// after the record in hand and touches nothing of the window again.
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
