#include "update/InstallerDownload.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace cw {

InstallerDownload::InstallerDownload(DownloadObserver& observer, HttpClient& client, std::string url,
                                     std::string installerPath, MainThread& guiThread, MessageBoxes& messages)
    : observer_(observer),
      client_(client),
      url_(std::move(url)),
      installerPath_(std::move(installerPath)),
      guiThread_(guiThread),
      messages_(messages) {}

void InstallerDownload::start() {
    thread_.start([this] { run(); });
}

void InstallerDownload::run() {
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
        guiThread_.synchronize([this] { observer_.downloadFinished(); });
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
    progress.workBegin = [this](std::int64_t total) {
        guiThread_.synchronize([&] { observer_.downloadBegins(total); });
    };
    progress.work = [this, &lastShown](std::int64_t bytesSoFar) {
        if (bytesSoFar == lastShown) return;
        lastShown = bytesSoFar;
        guiThread_.synchronize([&] { observer_.downloadProgress(bytesSoFar); });
    };
    client_.get(url_, file, progress, [this] { return thread_.stopRequested(); });
    file.close();
    if (!file) throw std::runtime_error("The update could not be written completely to " + installerPath_ + ".");
}

}  // namespace cw
