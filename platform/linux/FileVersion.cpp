#include "platform/FileVersion.h"

#include "BuildSettings.h"

namespace cw {

// An ELF program carries no version resource: the build compiles the project's version in.
std::optional<FileVersion> readOwnFileVersion() {
    FileVersion version;
    version.fileVersionMs = (std::uint32_t{CRUMBWARDEN_VERSION_MAJOR} << 16) | std::uint32_t{CRUMBWARDEN_VERSION_MINOR};
    version.fileVersionLs = (std::uint32_t{CRUMBWARDEN_VERSION_PATCH} << 16) | std::uint32_t{CRUMBWARDEN_VERSION_TWEAK};
    return version;
}

}  // namespace cw
