#include "RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "ProcessHandles.h"

extern char** environ;

namespace cw::test {

ProgramRun runProgram(const std::vector<std::string>& argv, bool captureOutput) {
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int ends[2] = {-1, -1};
    if (captureOutput && pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(strerror(errno)));
    Fd readEnd(ends[0]), writeEnd(ends[1]);
    SpawnActions actions;
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }

    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
    if (spawned != 0) throw std::runtime_error("cannot run " + argv[0] + ": " + strerror(spawned));
    writeEnd.close();
    if (captureOutput) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(readEnd.get(), buffer, sizeof buffer);
            if (got > 0) {
                run.output.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                break;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void runProgram(const std::vector<std::string>& argv) {
    if (runProgram(argv, false).exitStatus != 0) throw std::runtime_error(argv[0] + " failed");
}

}  // namespace cw::test
