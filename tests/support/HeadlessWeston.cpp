/*
 * Starts weston as a child process with a private runtime folder and socket, then polls until the
 * socket file appears, the child exits, or ten seconds pass, and records the outcome in ready_ or
 * failure_. pid_ holds the child only while it may still be running, so the destructor terminates
 * and reaps just that process. log() puts any failure text before weston's own output file.
 */
#include "HeadlessWeston.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "ProcessHandles.h"

extern char** environ;

namespace cw::test {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);

}  // namespace

HeadlessWeston::HeadlessWeston(std::filesystem::path runtimeDir) : runtimeDir_(std::move(runtimeDir)) {
    // Wayland clients refuse a runtime folder others can read.
    ::chmod(runtimeDir_.c_str(), 0700);
    const std::string logPath = runtimeDir_ / "weston.log";
    std::vector<std::string> args{"weston",
                                  "--backend=headless-backend.so",
                                  "--shell=kiosk-shell.so",
                                  "--socket=" + socketName(),
                                  "--idle-time=0",
                                  "--no-config"};
    // The runtime folder entry comes first, and the inherited XDG_RUNTIME_DIR and WAYLAND_DISPLAY
    // entries are dropped, so the child sees only this runtime folder.
    std::vector<std::string> env{"XDG_RUNTIME_DIR=" + runtimeDir_.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    // These pointers point into args and env, which must stay alive until posix_spawnp returns.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    SpawnActions actions;
    // Standard output is opened on the log first and standard error is then copied from it, so
    // both streams end up in weston.log.
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
    if (const int error = posix_spawnp(&pid_, "weston", actions.get(), nullptr, argv.data(), envp.data()); error != 0) {
        pid_ = -1;
        failure_ = "weston could not be started: " + std::string(strerror(error));
        return;
    }
    const auto socket = runtimeDir_ / socketName();
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(socket)) {
            ready_ = true;
            return;
        }
        int status = 0;
        // A child that has already exited is reaped here, and pid_ is cleared so the destructor
        // does not signal or wait for it again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = "weston ended before it made its socket";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    failure_ = "weston made no socket within 10 s";
}

HeadlessWeston::~HeadlessWeston() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

std::string HeadlessWeston::log() const {
    std::ostringstream text;
    if (!failure_.empty()) text << failure_ << "\n";
    std::ifstream file(runtimeDir_ / "weston.log");
    text << file.rdbuf();
    return text.str();
}

}  // namespace cw::test
