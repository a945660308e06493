#pragma once

#include <string>
#include <vector>

namespace cw::test {

// Runs a program (found on PATH) with its arguments, no shell in between, its output discarded,
// and waits for it. Raises std::runtime_error when it cannot start or does not exit with 0.
void runProgram(const std::vector<std::string>& argv);

}  // namespace cw::test
