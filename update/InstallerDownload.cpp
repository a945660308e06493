#include "update/InstallerDownload.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "gui/UpdateDialog.h"

namespace cw {

InstallerDownload::InstallerDownload(UpdateDialog& form, HttpClient& client, std::string url, std::string installerPath,
                                     MainThread& guiThread, MessageBoxes& messages)
    : form_(form),
      client_(client),
      url_(std::move(url)),
      installerPath_(std::move(installerPath)),
      guiThread_(guiThread),
      messages_(messages) {}

// The thread uses this object's members: it must have ended before they go.
InstallerDownload::~InstallerDownload() {
    requestStop();
    join();
}

void InstallerDownload::execute() {
    try {
        download();
        succeeded_ = true;
    } catch (const MainThreadGone&) {
        return;
    } catch (const std::exception& e) {
        // With the window gone there is no dialog left to close.
        if (!showFromWorker(messages_, e.what(), "Crumbwarden", MessageIcon::None)) return;
    }
    try {
        guiThread_.synchronize([this] { form_.closeFromWorker(); });
    } catch (const MainThreadGone&) {
        // The dialog went away first; there is nothing left to close.
    }
}

void InstallerDownload::download() {
    std::ofstream file(installerPath_, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("The update cannot be saved as " + installerPath_ + ": " + std::strerror(errno) +
                                 ". The program's folder must be writable to update it.");
    }
    // A client may report the same count many times; each hand-over waits for the GUI thread.
    std::int64_t lastShown = -1;
    HttpProgress progress;
    progress.workBegin = [this](std::int64_t total) { guiThread_.synchronize([&] { form_.idHttP1WorkBegin(total); }); };
    progress.work = [this, &lastShown](std::int64_t bytesSoFar) {
        if (bytesSoFar == lastShown) return;
        lastShown = bytesSoFar;
        guiThread_.synchronize([&] { form_.idHttP1Work(bytesSoFar); });
    };
    client_.get(url_, file, progress, [this] { return stopRequested(); });
    file.close();
    if (!file) throw std::runtime_error("The update could not be written completely to " + installerPath_ + ".");
}

}  // namespace cw
