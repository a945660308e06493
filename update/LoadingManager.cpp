#include "update/LoadingManager.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "update/Update.h"

namespace cw {

LoadingManager::LoadingManager(TForm2& form, HttpClient& client, std::string url, std::string installerPath,
                               MainThread& guiThread, MessageBoxes& messages)
    : form_(form),
      client_(client),
      url_(std::move(url)),
      installerPath_(std::move(installerPath)),
      guiThread_(guiThread),
      messages_(messages) {}

// The thread uses this object's members: it must have ended before they go.
LoadingManager::~LoadingManager() {
    RequestStop();
    Join();
}

void LoadingManager::Execute() {
    try {
        Download();
        succeeded_ = true;
    } catch (const MainThreadGone&) {
        return;
    } catch (const std::exception& e) {
        // With the window gone there is no dialog left to close.
        if (!ShowFromWorker(messages_, e.what(), "Crumbwarden", MessageIcon::None)) return;
    }
    try {
        guiThread_.Synchronize([this] { form_.CloseFromWorker(); });
    } catch (const MainThreadGone&) {
        // The dialog went away first; there is nothing left to close.
    }
}

void LoadingManager::Download() {
    std::ofstream file(installerPath_, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("The update cannot be saved as " + installerPath_ + ": " + std::strerror(errno) +
                                 ". The program's folder must be writable to update it.");
    }
    // A client may report the same count many times; each hand-over waits for the GUI thread.
    std::int64_t lastShown = -1;
    HttpProgress progress;
    progress.WorkBegin = [this](std::int64_t total) { guiThread_.Synchronize([&] { form_.IdHTTP1WorkBegin(total); }); };
    progress.Work = [this, &lastShown](std::int64_t bytesSoFar) {
        if (bytesSoFar == lastShown) return;
        lastShown = bytesSoFar;
        guiThread_.Synchronize([&] { form_.IdHTTP1Work(bytesSoFar); });
    };
    client_.Get(url_, file, progress, [this] { return StopRequested(); });
    file.close();
    if (!file) throw std::runtime_error("The update could not be written completely to " + installerPath_ + ".");
}

}  // namespace cw
