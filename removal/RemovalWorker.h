#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "inventory/CookieTable.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Worker.h"

namespace cw {

// What the removal worker works on; the references belong to the main window and outlive the worker.
struct RemovalContext {
    CookieTable& table;
    std::int32_t& progressIndex;
    bool chromeFound;
    bool firefoxFound;
    std::string chromeProfileDir;   // holds "Cookies"
    std::string firefoxProfileDir;  // holds "cookies.sqlite"
    MainThread& main;
    MessageBoxes& boxes;
    std::function<void()> showRemovalProgress;  // run through Main.Synchronize after each record
    std::function<void()> removalFinished;      // run through Main.Synchronize, always last
};

// The "Remove bad cookies" worker: deletes every tracking cookie (Severity 2) from its browser's
// store (the file of an Internet Explorer cookie, the database row of a Chrome or Firefox cookie),
// each deletion committed by itself, and removes its record from the table. A failed deletion
// ends the run at that record with an "Error" box; the records not yet handled stay tracking.
// The databases are closed before RemovalFinished, which comes last. When the window closes it
// stops after the current record, closes the databases and touches nothing of the window again.
class RemovalWorker : public Worker {
public:
    explicit RemovalWorker(RemovalContext context);
    ~RemovalWorker() override;

protected:
    void execute() override;

private:
    RemovalContext context_;
};

}  // namespace cw
