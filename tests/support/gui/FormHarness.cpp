#include "FormHarness.h"

#include <QApplication>
#include <cstdlib>

#include "app/Fonts.h"

namespace cw::test {

void EnsureQtApplication() {
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "crumbwarden-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    LoadProgramFonts();
}

std::string OfflineHttpClient::Get(const std::string& url) { throw HttpError("Could not connect to " + url); }

void OfflineHttpClient::Get(const std::string& url, std::ostream&, const HttpProgress&, const HttpCancelCheck&) {
    throw HttpError("Could not connect to " + url);
}

std::string OfflineHttpClient::Post(const std::string& url, const std::string&, const HttpCancelCheck&) {
    throw HttpError("Could not connect to " + url);
}

FormHarness::FormHarness() {
    EnsureQtApplication();
    Config.SiteBaseUrl = "http://127.0.0.1:9";
    Config.AnalysisServiceUrl = "https://127.0.0.1:9/cookies/";
    Config.SignaturePrefix = "PREFIX";
    Config.SignatureSuffix = "SUFFIX";
    Config.AnalysisPauseMs = 0;
}

TForm1& FormHarness::Build() {
    auto makeDialogHttp = MakeDialogHttp;
    if (!makeDialogHttp)
        makeDialogHttp = [] { return std::unique_ptr<HttpClient>(std::make_unique<OfflineHttpClient>()); };
    auto readOsVersion = [this] { return OsVersionInfo{OsMajor, 1, 0}; };
    auto getAppVersion = [this] { return AppVersion; };
    Form = std::make_unique<TForm1>(MainFormServices{Config, *MainUsed, *BoxesUsed, *DiscoveryUsed, Processes, *Http,
                                                     Desktop, readOsVersion, getAppVersion, makeDialogHttp,
                                                     InstallerPath});
    return *Form;
}

}  // namespace cw::test
