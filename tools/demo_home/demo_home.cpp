// Writes a home folder with sample Chrome and Firefox profiles, so the program can be tried
// without touching a real browser: `demo_home DIR`, then run the program with HOME=DIR.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/BrowserStores.h"

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HOME_DIR\n", argv[0]);
        return 2;
    }
    try {
        const fs::path home = argv[1];
        const fs::path chrome = home / ".config" / "google-chrome" / "Default";
        const fs::path firefox = home / ".mozilla" / "firefox";
        fs::create_directories(chrome);
        fs::create_directories(firefox / "demo.default-release");
        std::ofstream(firefox / "profiles.ini") << "[Profile0]\nName=default-release\nIsRelative=1\n"
                                                   "Path=demo.default-release\nDefault=1\n\n"
                                                   "[General]\nStartWithLastProfile=1\nVersion=2\n";

        std::int64_t created = 13380000000000000;
        std::vector<cw::test::ChromeStoreRow> chromeRows;
        for (const char* host : {".doubleclick.net", ".google-analytics.com", "www.wikipedia.org", ".github.com",
                                 ".criteo.com", "shop.example", ".adnxs.com", "news.example"}) {
            for (const char* name : {"id", "session"})
                chromeRows.push_back({created++, host, name, "/", ""});
        }
        cw::test::createChromeStore((chrome / "Cookies").string(), chromeRows);

        std::int64_t id = 1;
        std::vector<cw::test::FirefoxStoreRow> firefoxRows;
        for (const char* host : {".scorecardresearch.com", ".mozilla.org", ".taboola.com", "www.debian.org",
                                 ".outbrain.com", "forum.example", ".python.org", ".quantserve.com"}) {
            for (const char* name : {"uid", "prefs", "_ga"})
                firefoxRows.push_back({id++, std::string(name), std::string(host), std::string("/")});
        }
        cw::test::createFirefoxStore((firefox / "demo.default-release" / "cookies.sqlite").string(), firefoxRows);
        std::printf("%s\n", home.string().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo_home: %s\n", error.what());
        return 1;
    }
    return 0;
}
