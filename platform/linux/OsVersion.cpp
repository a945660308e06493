#include "platform/OsVersion.h"

#include <sys/utsname.h>

#include <cstdio>

namespace cw {

OsVersionInfo ReadOsVersion() {
    OsVersionInfo info;
    utsname name{};
    if (uname(&name) == 0) std::sscanf(name.release, "%u.%u.%u", &info.Major, &info.Minor, &info.Build);
    return info;
}

}  // namespace cw
