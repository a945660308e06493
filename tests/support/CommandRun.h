#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cw::test {

// How a command-line program ended and what it wrote to each stream.
struct CommandRun {
    int exitStatus = -1;  // -1 when a signal ended it
    std::string out;
    std::string err;
};

// Runs a program (argv[0] a path) with this process's environment, the variables given replacing
// or adding to it, and an empty value removing one. Its standard input is empty. whileRunning, if
// given, runs once the program has started, with its process id (to signal it), before the wait.
// Raises std::runtime_error when it cannot start.
CommandRun runCommand(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment = {},
                      const std::function<void(pid_t)>& whileRunning = {});

}  // namespace cw::test
