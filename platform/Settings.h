#pragma once

#include <string>

namespace cw {

// Everything the program is configured with; fixed at build time. Tests build their own.
struct Settings {
    std::string SiteBaseUrl;         // product web site, no trailing slash
    std::string AnalysisServiceUrl;  // reputation service, path "/cookies/"
    std::string SignaturePrefix;     // six capital letters
    std::string SignatureSuffix;     // six capital letters
    std::string ExtraCaFile;         // CA bundle trusted besides the system store; may be empty
    std::string UpdatePublisher;     // subject that update installers must be signed by
    int AnalysisPauseMs = 2000;      // pause after each reputation request
    long ConnectTimeoutMs = 15000;   // so a dead network does not hang a request for minutes
};

// The values compiled in from the CMake cache variables.
Settings BuildTimeSettings();

}  // namespace cw
