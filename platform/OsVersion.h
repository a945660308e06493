#pragma once

namespace cw {

struct OsVersionInfo {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
};

// The operating system's version, as the discovery and the guard need it.
OsVersionInfo readOsVersion();

}  // namespace cw
