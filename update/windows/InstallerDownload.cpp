#include "update/windows/InstallerDownload.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/DownloadFolder.h"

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
        removePartialFile();
        return;
    } catch (const std::exception& e) {
        removePartialFile();
        // The user's own cancel needs no explaining. With the window gone there is no dialog left
        // to close.
        if (!cancelled() && !showFromWorker(messages_, e.what(), "Crumbwarden", MessageIcon::None)) return;
    }
    try {
        guiThread_.synchronize([this] { observer_.downloadFinished(); });
    } catch (const MainThreadGone&) {
        // The dialog went away first; there is nothing left to close.
    }
}

void InstallerDownload::removePartialFile() const {
    if (!fileCreated_) return;
    std::error_code ignored;
    std::filesystem::remove(installerPath_, ignored);
}

void InstallerDownload::download() {
    const std::filesystem::path target(installerPath_);
    const std::string folder = target.parent_path().string();
    makePrivateFolder(folder, "The update cannot be saved");
    // Created exclusively and without following a link; only this user can enter the folder, so the
    // name still holds that file when it is opened for writing.
    const std::string path = createDownloadFile(folder, target.filename().string());
    fileCreated_ = true;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("The update cannot be saved as " + path + ": " + std::strerror(errno) + ".");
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
