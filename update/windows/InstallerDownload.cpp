#include "update/windows/InstallerDownload.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/DownloadFolder.h"

namespace cw {
namespace {

// Writes the body into a file made anew, or raises why not. fileCreated tells whether the file was
// made, so that a failure can take it away.
void download(HttpClient& client, const std::string& url, const std::string& installerPath,
              const HttpProgress& progress, const HttpCancelCheck& cancelled, bool& fileCreated) {
    const std::filesystem::path target(installerPath);
    const std::string folder = target.parent_path().string();
    makePrivateFolder(folder, "The update cannot be saved");
    // Created exclusively and without following a link; only this user can enter the folder, so the
    // name still holds that file when it is opened for writing.
    const std::string path = createDownloadFile(folder, target.filename().string());
    fileCreated = true;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("The update cannot be saved as " + path + ": " + std::strerror(errno) + ".");
    client.get(url, file, progress, cancelled);
    file.close();
    if (!file) throw std::runtime_error("The update could not be written completely to " + installerPath + ".");
}

}  // namespace

InstallerDownloadResult downloadInstaller(HttpClient& client, const std::string& url, const std::string& installerPath,
                                          const HttpProgress& progress, const HttpCancelCheck& cancelled) {
    bool fileCreated = false;
    try {
        download(client, url, installerPath, progress, cancelled, fileCreated);
        return {};
    } catch (const std::exception& error) {
        if (fileCreated) {
            std::error_code ignored;
            std::filesystem::remove(installerPath, ignored);
        }
        // The user's own cancel needs no explaining.
        if (cancelled && cancelled()) return {PhaseOutcome::Cancelled, {}};
        return {PhaseOutcome::Failed, error.what()};
    }
}

}  // namespace cw
