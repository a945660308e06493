#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace cw::test {

// What the bash completion script offers for the words typed, the last one being completed, in the
// home given (by default an empty one).
inline std::vector<std::string> bashCompletions(const std::string& script, const std::vector<std::string>& words,
                                                const std::string& home = "") {
    const TempDir emptyHome;
    std::vector<std::string> argv{"/bin/bash", "-c",
                                  "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                                  "_crumbwarden_cli; printf '%s\\n' \"${COMPREPLY[@]}\"",
                                  "bash", script};
    argv.insert(argv.end(), words.begin(), words.end());
    const auto run = runCommand(
        argv,
        {{"HOME", home.empty() ? emptyHome.path().string() : home}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    std::vector<std::string> offered;
    for (std::size_t start = 0, end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start) offered.push_back(run.output.substr(start, end - start));
    return offered;
}

}  // namespace cw::test
