#include "inventory/formats/IeCookieFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace cw {
namespace {

// The search pattern "*.txt": like the Windows file search, the extension's letter case does not matter.
bool matchesTxt(std::string_view name) {
    constexpr std::string_view extension = ".txt";
    if (name.size() < extension.size()) return false;
    const auto tail = name.substr(name.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Reads one entry's three lines and appends its record; false when the file must end here.
bool readEntry(TextFileReader& file, const std::string& path, CookieTable& table) {
    try {
        const auto name = file.readLine();
        file.readLine();  // the value is not kept
        const auto hostLine = file.readLine();
        const auto slash = hostLine.find('/');
        if (slash == std::string::npos || slash == 0) return false;
        const std::string_view line(hostLine);
        table.append(CookieSource{.browser = Browser::InternetExplorer,
                                  .number = 0,
                                  .host = line.substr(0, slash),
                                  .name = name,
                                  .path = line.substr(slash),
                                  .partition = std::nullopt,
                                  .file = path,
                                  .store = 0});
        return true;
    } catch (const std::exception&) {
        // A damaged entry ends this file quietly; the records made before stay.
        return false;
    }
}

}  // namespace

void IeCookieFiles::readFile(const std::string& path, CookieTable& table) const {
    TextFileReader file(path);
    bool expectingEntry = true;
    while (!file.atEnd()) {
        if (expectingEntry) {
            if (!readEntry(file, path, table)) return;
            expectingEntry = false;
        } else if (file.readLine() == "*") {
            expectingEntry = true;
        }
    }
}

void IeCookieFiles::readFolder(const std::string& folder, CookieTable& table) const {
    // No folder known for this system: the source is skipped, and no search is made anywhere.
    if (folder.empty()) return;
    // The search ends quietly at a folder that cannot be listed; the iterator releases it in every case.
    std::error_code error;
    const std::filesystem::directory_iterator end;
    for (std::filesystem::directory_iterator entry(folder, error); !error && entry != end; entry.increment(error)) {
        const auto name = entry->path().filename().string();
        if (matchesTxt(name)) readFile(joinPath(folder, name), table);
    }
}

}  // namespace cw
