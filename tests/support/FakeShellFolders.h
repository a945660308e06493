/*
 * Stands in for the platform's shell folder lookup in tests: each folder maps to whatever path the
 * test stored through the three-path constructor or set(), and a later set() for the same folder
 * replaces the earlier path.
 */
#pragma once

#include <map>
#include <string>

#include "platform/windows/ShellFolders.h"

namespace cw::test {

// Shell folders that point wherever the test says; an unset folder is empty text.
class FakeShellFolders : public ShellFolders {
public:
    FakeShellFolders() = default;
    FakeShellFolders(std::string appData, std::string localAppData, std::string profile) {
        paths_[ShellFolder::AppData] = std::move(appData);
        paths_[ShellFolder::LocalAppData] = std::move(localAppData);
        paths_[ShellFolder::Profile] = std::move(profile);
    }
    void set(ShellFolder folder, std::string path) { paths_[folder] = std::move(path); }
    std::string path(ShellFolder folder) override {
        const auto it = paths_.find(folder);
        // A folder that was never set gives an empty string instead of failing.
        return it == paths_.end() ? std::string() : it->second;
    }

private:
    std::map<ShellFolder, std::string> paths_;
};

}  // namespace cw::test
