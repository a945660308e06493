#pragma once

#include <string>

#include "platform/UpdateStyle.h"

namespace cw {

// Everything the program is configured with; fixed at build time. Tests build their own.
struct Settings {
    std::string siteBaseUrl;         // product web site, no trailing slash
    std::string analysisServiceUrl;  // reputation service, path "/cookies/"; empty: the tracker lists judge
    std::string signaturePrefix;     // six capital letters
    std::string signatureSuffix;     // six capital letters
    std::string extraCaFile;         // CA bundle trusted besides the system store; may be empty
    std::string updatePublisher;     // subject that update installers must be signed by
    int analysisPauseMs = 2000;      // pause after each reputation request
    std::string trackerListsFolder;       // the tracker lists the program ships
    std::string trackerListsCacheFolder;  // their refreshed copies
    std::string easyPrivacyUrl;           // where the refreshed copies come from (https); empty: no refresh
    std::string easyListUrl;
    long connectTimeoutMs = 15000;   // so a dead network does not hang a request for minutes
    // The platform's way to take a newer version; tests choose either.
    UpdateStyle updateStyle = UpdateStyle::Installer;
};

// The values compiled in from the CMake cache variables, this platform's update style and where
// the tracker lists are: beside the program in a build, under share/ once installed.
Settings buildTimeSettings();

}  // namespace cw
