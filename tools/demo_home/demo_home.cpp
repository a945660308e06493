// Writes a home folder with sample browser profiles, so the program can be tried without touching
// a real browser: `demo_home DIR`, then run the program with HOME=DIR. It holds Google Chrome,
// Chromium (two profiles, named in Local State) and Brave, and a Firefox home with two profiles.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/BrowserStores.h"

namespace fs = std::filesystem;

namespace {

// Shared across calls, so every Chromium row gets its own creation value and every Firefox row its
// own id over all the profiles written.
std::int64_t nextCreation = 13380000000000000;
std::int64_t nextId = 1;

// Creates profile/Network/Cookies holding two rows per host, "id" and "session", each with path
// "/" and an empty last field.
void writeChromiumProfile(const fs::path& profile, std::initializer_list<const char*> hosts) {
    fs::create_directories(profile / "Network");
    std::vector<cw::test::ChromeStoreRow> rows;
    for (const char* host : hosts) {
        // Eight hosts, for example, give 16 rows with consecutive creation values.
        for (const char* name : {"id", "session"}) rows.push_back({nextCreation++, host, name, "/", ""});
    }
    cw::test::createChromeStore((profile / "Network" / "Cookies").string(), rows);
}

// Three rows per host; three hosts give 9 rows whose ids continue from the previous profile.
void writeFirefoxProfile(const fs::path& profile, std::initializer_list<const char*> hosts) {
    fs::create_directories(profile);
    std::vector<cw::test::FirefoxStoreRow> rows;
    for (const char* host : hosts) {
        for (const char* name : {"uid", "prefs", "_ga"})
            rows.push_back({nextId++, std::string(name), std::string(host), std::string("/")});
    }
    cw::test::createFirefoxStore((profile / "cookies.sqlite").string(), rows);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HOME_DIR\n", argv[0]);
        // 2 marks wrong usage; 1 below marks a failure while writing.
        return 2;
    }
    try {
        const fs::path home = argv[1];
        const fs::path config = home / ".config";
        // Chromium-family profiles go under HOME/.config.
        writeChromiumProfile(config / "google-chrome" / "Default",
                             {".doubleclick.net", ".google-analytics.com", "www.wikipedia.org", ".github.com",
                              ".criteo.com", "shop.example", ".adnxs.com", "news.example"});

        writeChromiumProfile(config / "chromium" / "Default",
                             {"stats.g.doubleclick.net", ".debian.org", ".hotjar.com", "bank.example"});
        writeChromiumProfile(config / "chromium" / "Profile 1", {".taboola.com", ".stackoverflow.com", "mail.example"});
        // Gives the two Chromium profile folders the display names Personal and Work.
        std::ofstream(config / "chromium" / "Local State")
            << R"({"profile":{"info_cache":{"Default":{"name":"Personal"},"Profile 1":{"name":"Work"}}}})";

        writeChromiumProfile(config / "BraveSoftware" / "Brave-Browser" / "Default",
                             {".scorecardresearch.com", ".kernel.org", ".outbrain.com", "forum.example"});

        const fs::path firefox = home / ".mozilla" / "firefox";
        writeFirefoxProfile(firefox / "demo.default-release",
                            {".scorecardresearch.com", ".mozilla.org", ".taboola.com", "www.debian.org",
                             ".outbrain.com", "forum.example", ".python.org", ".quantserve.com"});
        writeFirefoxProfile(firefox / "work.profile", {".googlesyndication.com", ".gnu.org", "intranet.example"});
        // Paths are relative to the Firefox folder; the Install section's Default and Profile0's
        // Default=1 both point at demo.default-release.
        std::ofstream(firefox / "profiles.ini") << "[Install4F96D1932A9F858E]\nDefault=demo.default-release\n\n"
                                                   "[Profile0]\nName=default-release\nIsRelative=1\n"
                                                   "Path=demo.default-release\nDefault=1\n\n"
                                                   "[Profile1]\nName=work\nIsRelative=1\nPath=work.profile\n\n"
                                                   "[General]\nStartWithLastProfile=1\nVersion=2\n";
        // Prints the home folder only after everything was written.
        std::printf("%s\n", home.string().c_str());
    } catch (const std::exception& error) {
        // Any standard exception from creating folders or stores lands here and ends the run.
        std::fprintf(stderr, "demo_home: %s\n", error.what());
        return 1;
    }
    return 0;
}
