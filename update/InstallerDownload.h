#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Worker.h"

namespace cw {

class UpdateDialog;

// The update dialog's download worker: writes the installer into its file anew, hands the
// progress to the dialog on the GUI thread, shows a failure's message there, and then has the
// dialog closed. Runs once.
class InstallerDownload : public Worker {
public:
    InstallerDownload(UpdateDialog& form, HttpClient& client, std::string url, std::string installerPath,
                      MainThread& guiThread, MessageBoxes& messages);
    ~InstallerDownload() override;

    // True once the whole installer is in its file.
    bool succeeded() const { return succeeded_; }

protected:
    void execute() override;

private:
    void download();

    UpdateDialog& form_;
    HttpClient& client_;
    const std::string url_;
    const std::string installerPath_;
    MainThread& guiThread_;
    MessageBoxes& messages_;
    std::atomic<bool> succeeded_{false};
};

}  // namespace cw
