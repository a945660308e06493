#include "platform/Settings.h"

#include "BuildSettings.h"

namespace cw {

Settings BuildTimeSettings() {
    Settings s;
    s.SiteBaseUrl = CRUMBWARDEN_SITE_BASE_URL;
    s.AnalysisServiceUrl = CRUMBWARDEN_ANALYSIS_SERVICE_URL;
    s.SignaturePrefix = CRUMBWARDEN_SIGNATURE_PREFIX;
    s.SignatureSuffix = CRUMBWARDEN_SIGNATURE_SUFFIX;
    s.ExtraCaFile = CRUMBWARDEN_EXTRA_CA_FILE;
    s.UpdatePublisher = CRUMBWARDEN_UPDATE_PUBLISHER;
    return s;
}

}  // namespace cw
