#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Worker.h"

namespace cw {

class TForm2;

// The update dialog's download worker: writes the installer into its file anew, hands the
// progress to the dialog on the GUI thread, shows a failure's message there, and then has the
// dialog closed. Runs once.
class LoadingManager : public Worker {
public:
    LoadingManager(TForm2& form, HttpClient& client, std::string url, std::string installerPath, MainThread& guiThread,
                   MessageBoxes& messages);
    ~LoadingManager() override;

    // True once the whole installer is in its file.
    bool Succeeded() const { return succeeded_; }

protected:
    void Execute() override;

private:
    void Download();

    TForm2& form_;
    HttpClient& client_;
    const std::string url_;
    const std::string installerPath_;
    MainThread& guiThread_;
    MessageBoxes& messages_;
    std::atomic<bool> succeeded_{false};
};

}  // namespace cw
