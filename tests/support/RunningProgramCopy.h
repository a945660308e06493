#pragma once

#include <sys/types.h>

#include <string>

#include "support/TempDir.h"

namespace cw::test {

// A copy of a small program (sleep) running under another file name, so that /proc/PID/exe names
// it as a browser's executable would be named. It runs until the object goes.
class RunningProgramCopy {
public:
    // Returns once the process runs as fileName. Raises std::runtime_error when it cannot start.
    explicit RunningProgramCopy(const std::string& fileName);
    ~RunningProgramCopy();
    RunningProgramCopy(const RunningProgramCopy&) = delete;
    RunningProgramCopy& operator=(const RunningProgramCopy&) = delete;

private:
    TempDir folder_;
    pid_t pid_ = -1;
};

}  // namespace cw::test
