#pragma once

#include <string>

#include "platform/UpdateStyle.h"

namespace cw {

// Everything the program is configured with; fixed at build time. Tests build their own.
struct Settings {
    std::string siteBaseUrl;         // product web site, no trailing slash
    std::string analysisServiceUrl;  // reputation service, path "/cookies/"
    std::string signaturePrefix;     // six capital letters
    std::string signatureSuffix;     // six capital letters
    std::string extraCaFile;         // CA bundle trusted besides the system store; may be empty
    std::string updatePublisher;     // subject that update installers must be signed by
    int analysisPauseMs = 2000;      // pause after each reputation request
    long connectTimeoutMs = 15000;   // so a dead network does not hang a request for minutes
    // The platform's way to take a newer version; tests choose either.
    UpdateStyle updateStyle = UpdateStyle::Installer;
};

// The values compiled in from the CMake cache variables, and this platform's update style.
Settings buildTimeSettings();

}  // namespace cw
