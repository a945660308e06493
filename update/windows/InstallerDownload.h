#pragma once

#include <string>

#include "platform/HttpClient.h"
#include "platform/PhaseCallbacks.h"

namespace cw {

// How a download ended: the whole installer in its file, a failure with its sentence for the user,
// or a cancel, which needs no explaining.
struct InstallerDownloadResult {
    PhaseOutcome outcome = PhaseOutcome::Done;
    std::string failure;
};

// Downloads the installer into its file: created anew in a private folder, never through a link.
// The progress steps run on the calling thread as the body arrives; cancelled ends the transfer at
// its next check. A download that does not complete leaves no file behind.
InstallerDownloadResult downloadInstaller(HttpClient& client, const std::string& url, const std::string& installerPath,
                                          const HttpProgress& progress, const HttpCancelCheck& cancelled);

}  // namespace cw
