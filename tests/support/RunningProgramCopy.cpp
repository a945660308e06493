/*
 * Starts a copy of /bin/sleep under a chosen file name inside a temporary folder and keeps it
 * running for up to 300 seconds. Code that identifies processes by their executable path therefore
 * sees that name. The constructor waits until /proc reports the new image, and the destructor
 * kills and reaps the child.
 */
#include "RunningProgramCopy.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cw::test {
namespace {

std::string executableOf(pid_t pid) {
    char target[4096];
    // readlink does not terminate its output, so the length bounds the string. A failed read gives
    // an empty name, which never equals the program, so the wait continues until the deadline.
    const auto length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

RunningProgramCopy::RunningProgramCopy(const std::string& fileName) {
    const auto copy = folder_.path() / fileName;
    std::filesystem::copy_file("/bin/sleep", copy);
    // The copy needs execute permission before it can be spawned.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    std::string program = copy.string(), seconds = "300";
    char* argv[] = {program.data(), seconds.data(), nullptr};
    if (const int failed = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv, environ); failed != 0)
        throw std::runtime_error("cannot start " + program + ": " + strerror(failed));
    // Between fork and exec the child still runs the test's own executable.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (executableOf(pid_) != program) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(program + " did not start");
        std::this_thread::yield();
    }
}

RunningProgramCopy::~RunningProgramCopy() {
    // Killing and then reaping leaves no zombie behind. folder_ is destroyed after this body runs,
    // so the copied file is removed only after the process is gone.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace cw::test
