/*
 * Starts from the build-time settings and lets four environment variables override their fields
 * one at a time.
 */
#include "cli/CliSettings.h"

#include <cstdlib>
#include <string>

namespace cw::cli {
namespace {

void takeFromEnvironment(const char* variable, std::string& setting) {
    // getenv gives null for an unset variable, which keeps the build's value; a variable that is
    // set but empty clears it.
    if (const char* value = std::getenv(variable)) setting = value;
}

}  // namespace

Settings commandLineSettings() {
    Settings settings = buildTimeSettings();
    takeFromEnvironment("CRUMBWARDEN_ANALYSIS_SERVICE_URL", settings.analysisServiceUrl);
    takeFromEnvironment("CRUMBWARDEN_EASYPRIVACY_URL", settings.easyPrivacyUrl);
    takeFromEnvironment("CRUMBWARDEN_EASYLIST_URL", settings.easyListUrl);
    takeFromEnvironment("CRUMBWARDEN_EXTRA_CA_FILE", settings.extraCaFile);
    return settings;
}

}  // namespace cw::cli
