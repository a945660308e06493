/*
 * Spawns test programs with posix_spawnp, with no shell in between, pointing each standard stream
 * at /dev/null, an unnamed temporary file, the caller's own stream or a fresh pseudo-terminal. The
 * public runners each choose a stream combination for the private run. run builds argv and the
 * environment, sets up the spawn file actions and spawns. It then hands the pid to an optional
 * callback, drains the terminal if one is used, and waits. Only after the wait does it read back
 * the temporary files, recording exit status and elapsed time.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "ProcessHandles.h"
#include "platform/UniqueHandle.h"

extern char** environ;

namespace cw::test {
namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Copies this process's environment, dropping every variable named in changes, then appends each
// change that has a non-empty value. So {"HOME",""} removes HOME and {"HOME","/x"} replaces it; an
// entry without '=' is matched by its whole text as the name.
std::vector<std::string> changedEnvironment(const Environment& changes) {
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

// Where a stream of the program goes.
enum class Stream { Captured, Discarded, Inherited, Terminal };

// The name of the program's side of a new pseudo-terminal, given its controlling side.
std::string terminalSide(int master) {
    // A negative master means posix_openpt failed and errno still holds its reason; grantpt and
    // unlockpt must both succeed before the program's side can be opened by name.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal: " + std::string(strerror(errno)));
    return ptsname(master);
}

// Everything the program writes to the terminal, until the last of its ends closes (EIO on Linux),
// read while it runs so that a full terminal never holds it up.
std::string readTerminal(int master) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        // Only an interrupted read is retried; end of file and EIO both end the text.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Points the program's stream fd where asked; the file it is captured in, or none. An unnamed
// temporary file: the program writes it while the caller waits, so no pipe can fill up.
CaptureFile direct(SpawnActions& actions, int fd, Stream stream) {
    // Only a discarded stream gets an action here; an inherited stream stays the parent's, and a
    // terminal stream is opened later by run.
    if (stream == Stream::Discarded) posix_spawn_file_actions_addopen(actions.get(), fd, "/dev/null", O_WRONLY, 0);
    if (stream != Stream::Captured) return {};
    CaptureFile file(std::tmpfile());
    if (!file) throw std::runtime_error("tmpfile: " + std::string(strerror(errno)));
    // The dup2 happens in the child; the parent keeps its own descriptor to the same open file to
    // read it back after the wait.
    posix_spawn_file_actions_adddup2(actions.get(), fileno(file.get()), fd);
    return file;
}

std::string readBack(const CaptureFile& file) {
    std::string text;
    if (!file) return text;
    char buffer[4096];
    const int fd = fileno(file.get());
    // The child wrote through a duplicate sharing this file offset, so the offset sits at the end
    // of the output until it is rewound.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error("cannot read a program's output");
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

ProgramRun run(const std::vector<std::string>& argv, const Environment& environment, Stream out, Stream err,
               const std::function<void(pid_t)>& whileRunning) {
    // O_CLOEXEC keeps the controlling side out of the child, and the parent never opens the
    // program's side itself, so the read ends once the child and its descendants close that side.
    const Fd terminal(err == Stream::Terminal ? posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC) : -1);
    std::vector<char*> args;
    // posix_spawnp takes non-const char*; the strings in argv and variables outlive the spawn, and
    // both arrays end with nullptr as exec requires.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    auto variables = changedEnvironment(environment);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    SpawnActions actions;
    // Standard input is always /dev/null, so a program that reads it sees end of file at once
    // rather than waiting on the caller's input.
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const CaptureFile outFile = direct(actions, STDOUT_FILENO, out);
    const CaptureFile errFile = direct(actions, STDERR_FILENO, err);
    if (err == Stream::Terminal) {
        const std::string side = terminalSide(terminal.get());
        // With Stream::Terminal, direct added no action for stderr, so this open is the only one;
        // O_NOCTTY keeps it from becoming the child's controlling terminal.
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, side.c_str(), O_RDWR | O_NOCTTY, 0);
    }

    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (const int failed = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), envp.data()); failed != 0)
        throw std::runtime_error("cannot run " + argv[0] + ": " + strerror(failed));
    if (whileRunning) whileRunning(pid);
    // The terminal is drained before waitpid; waiting first could block forever on a child stuck
    // writing to a full terminal.
    if (err == Stream::Terminal) run.errors = readTerminal(terminal.get());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A program ended by a signal fails WIFEXITED and reports -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after the wait, when the child can no longer add output.
    run.output = readBack(outFile);
    if (err != Stream::Terminal) run.errors = readBack(errFile);
    return run;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, bool captureOutput) {
    // Standard error is always inherited here, so the program's errors go to the test's own
    // stream.
    return run(argv, {}, captureOutput ? Stream::Captured : Stream::Discarded, Stream::Inherited, {});
}

void runProgram(const std::vector<std::string>& argv) {
    // A signal's -1 also differs from 0, so a killed program raises as well.
    if (runProgram(argv, false).exitStatus != 0) throw std::runtime_error(argv[0] + " failed");
}

ProgramRun runCommand(const std::vector<std::string>& argv, const Environment& environment,
                      const std::function<void(pid_t)>& whileRunning) {
    return run(argv, environment, Stream::Captured, Stream::Captured, whileRunning);
}

ProgramRun runOnTerminal(const std::vector<std::string>& argv, const Environment& environment) {
    return run(argv, environment, Stream::Captured, Stream::Terminal, {});
}

}  // namespace cw::test
