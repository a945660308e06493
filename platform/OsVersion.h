#pragma once

namespace cw {

struct OsVersionInfo {
    unsigned Major = 0;
    unsigned Minor = 0;
    unsigned Build = 0;
};

// The operating system's version, as the discovery and the guard need it.
OsVersionInfo ReadOsVersion();

}  // namespace cw
