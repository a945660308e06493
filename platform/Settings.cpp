/*
 * Fills the program's settings from the values compiled in through BuildSettings.h, plus this
 * platform's update style and two tracker-list folders worked out at run time.
 */
#include "platform/Settings.h"

#include <filesystem>

#include "BuildSettings.h"
#include "platform/DownloadFolder.h"
#include "platform/Paths.h"

namespace cw {
namespace {

std::string shippedTrackerListsFolder() {
    const auto program = std::filesystem::path(programFolder());
    const auto built = program / "lists";
    // A build keeps the lists beside the program; otherwise a program in /usr/bin reads
    // /usr/share/crumbwarden/lists.
    if (std::filesystem::is_directory(built)) return built.string();
    return (program.parent_path() / "share" / "crumbwarden" / "lists").string();
}

}  // namespace

Settings buildTimeSettings() {
    // Fields not set below, such as analysisPauseMs and connectTimeoutMs, keep the defaults of
    // Settings.
    Settings s;
    s.siteBaseUrl = CRUMBWARDEN_SITE_BASE_URL;
    s.analysisServiceUrl = CRUMBWARDEN_ANALYSIS_SERVICE_URL;
    s.signaturePrefix = CRUMBWARDEN_SIGNATURE_PREFIX;
    s.signatureSuffix = CRUMBWARDEN_SIGNATURE_SUFFIX;
    s.extraCaFile = CRUMBWARDEN_EXTRA_CA_FILE;
    s.updatePublisher = CRUMBWARDEN_UPDATE_PUBLISHER;
    s.updateStyle = platformUpdateStyle();
    s.trackerListsFolder = shippedTrackerListsFolder();
    s.trackerListsCacheFolder = userCacheFolder("lists");
    s.easyPrivacyUrl = CRUMBWARDEN_EASYPRIVACY_URL;
    s.easyListUrl = CRUMBWARDEN_EASYLIST_URL;
    return s;
}

}  // namespace cw
