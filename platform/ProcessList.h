#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cw {

// The running processes, seen by the file names of their executables.
class ProcessList {
public:
    virtual ~ProcessList() = default;
    // The executable file names (no folder) of the first `limit` process identifiers that the
    // user may examine; processes that cannot be examined are left out.
    virtual std::vector<std::string> executableFileNames(std::size_t limit) = 0;
};

}  // namespace cw
