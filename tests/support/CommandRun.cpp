/*
 * Runs a program as a child process for tests and collects its exit status and output. runCommand
 * builds argv and a copy of the environment, and sends the child's standard output and error into
 * unnamed temporary files through posix_spawn file actions. It then calls the optional hook with
 * the child's pid, waits for the child, and reads both files back from the start.
 */
#include "CommandRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "ProcessHandles.h"
#include "platform/UniqueHandle.h"

extern char** environ;

namespace cw::test {
namespace {

// Example: with HOME=/h and PATH=/b set and changes {HOME=/t, LANG=}, the result is PATH=/b,
// HOME=/t. LANG is left out because its value is empty.
std::vector<std::string> changedEnvironment(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        bool changed = false;
        for (const auto& change : changes) changed = changed || change.first == name;
        if (!changed) variables.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) variables.push_back(name + "=" + value);
    return variables;
}

using CaptureFile = UniqueHandle<std::FILE, std::fclose>;

// An unnamed temporary file: the child writes it while the parent waits, so no pipe can fill up.
CaptureFile captureFile() {
    CaptureFile file(std::tmpfile());
    if (!file) throw std::runtime_error("tmpfile: " + std::string(strerror(errno)));
    return file;
}

std::string readBack(const CaptureFile& file) {
    std::string text;
    char buffer[4096];
    const int fd = fileno(file.get());
    // The child wrote through a shared file offset, which now sits at the end, so reading starts
    // over from zero.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error("cannot read a command's output");
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

CommandRun runCommand(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      const std::function<void(pid_t)>& whileRunning) {
    std::vector<char*> args;
    // posix_spawn does not search PATH, so argv[0] must be a path. The pointers stay valid because
    // argv and variables outlive the spawn.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    auto variables = changedEnvironment(environment);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const CaptureFile out = captureFile(), err = captureFile();
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), fileno(out.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), fileno(err.get()), STDERR_FILENO);
    pid_t pid = 0;
    if (const int failed = posix_spawn(&pid, args[0], actions.get(), nullptr, args.data(), envp.data()); failed != 0)
        throw std::runtime_error("cannot run " + argv[0] + ": " + strerror(failed));
    if (whileRunning) whileRunning(pid);
    int status = 0;
    // Retried on EINTR so that a signal to the test does not leave the child unreaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBack(out), readBack(err)};
}

}  // namespace cw::test
