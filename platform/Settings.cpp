#include "platform/Settings.h"

#include "BuildSettings.h"

namespace cw {

Settings buildTimeSettings() {
    Settings s;
    s.siteBaseUrl = CRUMBWARDEN_SITE_BASE_URL;
    s.analysisServiceUrl = CRUMBWARDEN_ANALYSIS_SERVICE_URL;
    s.signaturePrefix = CRUMBWARDEN_SIGNATURE_PREFIX;
    s.signatureSuffix = CRUMBWARDEN_SIGNATURE_SUFFIX;
    s.extraCaFile = CRUMBWARDEN_EXTRA_CA_FILE;
    s.updatePublisher = CRUMBWARDEN_UPDATE_PUBLISHER;
    s.updateStyle = platformUpdateStyle();
    return s;
}

}  // namespace cw
