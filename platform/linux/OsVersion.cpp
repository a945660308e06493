/*
 * Parses the kernel release from uname, such as 6.8.0-31 into 6, 8 and 0; fields sscanf cannot
 * parse keep their defaults.
 */
#include "platform/OsVersion.h"

#include <sys/utsname.h>

#include <cstdio>

namespace cw {

OsVersionInfo readOsVersion() {
    OsVersionInfo info;
    utsname name{};
    if (uname(&name) == 0) std::sscanf(name.release, "%u.%u.%u", &info.major, &info.minor, &info.build);
    return info;
}

}  // namespace cw
