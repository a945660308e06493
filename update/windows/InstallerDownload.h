#pragma once

#include <atomic>
#include <string>

#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Worker.h"
#include "update/windows/DownloadObserver.h"

namespace cw {

// Downloads the installer into its file on a thread of its own, so the dialog that shows it stays
// responsive. The file is created anew in a private folder, never through a link. Progress and the
// end are handed to the observer on the GUI thread; a failure is told in a box first, a cancel is
// not. A download that does not complete leaves no file behind. Runs once.
class InstallerDownload {
public:
    InstallerDownload(DownloadObserver& observer, HttpClient& client, std::string url, std::string installerPath,
                      MainThread& guiThread, MessageBoxes& messages);

    void start();
    void join() { thread_.join(); }
    // The user gave up the download: it stops at the transfer's next cancel check and ends like a
    // failed one, without a box. Any thread.
    void cancel() { thread_.requestStop(); }
    bool cancelled() const { return thread_.stopRequested(); }
    // True once the whole installer is in its file.
    bool succeeded() const { return succeeded_; }

private:
    void run();
    void download();
    void removePartialFile() const;

    DownloadObserver& observer_;
    HttpClient& client_;
    const std::string url_;
    const std::string installerPath_;
    MainThread& guiThread_;
    MessageBoxes& messages_;
    std::atomic<bool> succeeded_{false};
    bool fileCreated_ = false;  // worker thread only
    WorkerThread thread_;       // last: it stops and joins before the members above go
};

}  // namespace cw
