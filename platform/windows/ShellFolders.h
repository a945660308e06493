#pragma once

#include <string>

namespace cw {

enum class ShellFolder { AppData, LocalAppData, Profile };

// The current user's shell folders: roaming application data, local application data and the
// user profile. A folder the shell cannot give is empty text; a missing folder is not created.
class ShellFolders {
public:
    virtual ~ShellFolders() = default;
    virtual std::string path(ShellFolder folder) = 0;
};

}  // namespace cw
