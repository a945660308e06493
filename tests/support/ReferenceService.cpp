/*
 * Runs the reference service as a child process for one test and talks to it. The constructor
 * builds the command line from the options and the shared certificates. It spawns the child with
 * stdin and stdout on pipes and stderr in a log, then waits for a READY line naming both ports.
 * Later calls reach the child's control endpoints over plain HTTP through control(). stop() ends
 * the child and closes the stdin pipe, from the destructor or when startup fails.
 */
#include "support/ReferenceService.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/FileBytes.h"
#include "support/ProcessHandles.h"
#include "support/RunProgram.h"

extern char** environ;

namespace cw::test {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(15);
constexpr auto kStopLimit = std::chrono::seconds(3);

// The certificates of every service, made once per build folder: test processes run in parallel, so
// each makes them in a folder of its own and the first to finish renames it into place in one step.
const std::string& certDir() {
    // The lambda runs once per process as a static initializer; the presence of wronghost.key
    // counts as proof that a finished folder is in place.
    static const std::string dir = [] {
        std::filesystem::path shared = CW_TEST_CERT_DIR;
        auto complete = [&] { return std::filesystem::exists(shared / "wronghost.key"); };
        if (complete()) return shared.string();
        std::filesystem::create_directories(shared.parent_path());
        std::string pattern = shared.string() + ".tmp-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder beside " + shared.string());
        std::error_code ignored;
        try {
            runProgram({"/bin/sh", std::string(CW_SCRIPTS_DIR) + "/make-certs.sh", pattern});
        } catch (...) {
            std::filesystem::remove_all(pattern, ignored);
            throw;
        }
        std::filesystem::rename(pattern, shared, ignored);  // fails harmlessly when another process won
        // After a successful rename the temporary path no longer exists and this does nothing;
        // after a lost race it deletes this process's copy.
        std::filesystem::remove_all(pattern, ignored);
        if (!complete()) throw std::runtime_error("no test certificates in " + shared.string());
        return shared.string();
    }();
    return dir;
}

// Reads the child's stdout until the READY line, within the start limit.
std::string waitForReady(int fd) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // Reads until a newline arrives, the deadline passes, or the pipe reaches end of file; a poll
    // that times out or fails just rechecks the deadline. Without a newline, all the text read so
    // far is returned.
    while (text.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) { return tolower(a) == tolower(b); })) {
            return value;
        }
    }
    return std::nullopt;
}

// CW_REFERENCE_SERVICE is a build-time string holding the program's path, used below as argv[0];
// it is empty when the build has no such target.
bool ReferenceService::available() { return std::string(CW_REFERENCE_SERVICE).size() > 0; }

ReferenceService::ReferenceService(ReferenceServiceOptions options) {
    if (!available()) throw std::runtime_error("the build has no reference_service");
    Settings built = buildTimeSettings();
    prefix_ = options.prefix.empty() ? built.signaturePrefix : options.prefix;
    suffix_ = options.suffix.empty() ? built.signatureSuffix : options.suffix;

    const std::string certs = certDir();
    const char* certName = options.certificate == ReferenceServiceOptions::Certificate::Untrusted   ? "untrusted-server"
                           : options.certificate == ReferenceServiceOptions::Certificate::WrongHost ? "wronghost"
                                                                                                    : "server";
    std::vector<std::string> args = {CW_REFERENCE_SERVICE,
                                     "--watch-stdin",
                                     "--cert",
                                     certs + "/" + certName + ".pem",
                                     "--key",
                                     certs + "/" + certName + ".key",
                                     "--prefix",
                                     prefix_,
                                     "--suffix",
                                     suffix_};
    writeFile(dir_.path() / "verdicts.txt", options.verdicts);
    // The verdict file is always written and passed, even when its text is empty.
    args.insert(args.end(), {"--verdicts", dir_ / "verdicts.txt"});
    if (options.versionBody) args.insert(args.end(), {"--version-body", *options.versionBody});
    if (options.installer) {
        writeFile(dir_.path() / "installer.exe", *options.installer);
        args.insert(args.end(), {"--installer", dir_ / "installer.exe"});
    }
    for (const std::string& fault : options.faults) args.insert(args.end(), {"--fault", fault});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int in[2];
    int out[2];
    // Both pipes are close-on-exec; the dup2 actions give the child fresh descriptors 0 and 1
    // without that flag, so only those copies reach the service, and the Fd wrappers close
    // everything if a later step throws.
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    Fd inRead(in[0]), inWrite(in[1]);
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    Fd outRead(out[0]), outWrite(out[1]);
    std::string log = logPath();

    SpawnActions spawn;
    posix_spawn_file_actions_adddup2(spawn.get(), inRead.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(spawn.get(), outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(spawn.get(), STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    if (posix_spawn(&pid_, argv[0], spawn.get(), nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    // The parent drops the child's ends of both pipes, so reading stdout sees end of file once the
    // child exits, and it keeps the write end of stdin for the life of the service.
    inRead.close();
    outWrite.close();
    stdinFd_ = inWrite.release();

    std::string ready = waitForReady(outRead.get());
    // A destructor does not run when a constructor throws, so a child that started but printed no
    // READY line is stopped here before throwing; the message prefers the service's stderr log
    // over the line that was read.
    if (std::sscanf(ready.c_str(), "READY http=%d https=%d", &httpPort_, &httpsPort_) != 2) {
        std::string why = readFileBytes(log);
        stop();
        throw std::runtime_error("the reference service did not start: " + (why.empty() ? ready : why));
    }
}

ReferenceService::~ReferenceService() { stop(); }

void ReferenceService::stop() {
    // Sends SIGTERM, polls every 10 ms for up to 3 s, then sends SIGKILL and waits without a
    // limit; clearing pid_ and stdinFd_ makes a second call do nothing.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + kStopLimit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
    }
    if (stdinFd_ >= 0) close(std::exchange(stdinFd_, -1));
}

std::string ReferenceService::siteBaseUrl() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
std::string ReferenceService::httpsBaseUrl() const { return "https://127.0.0.1:" + std::to_string(httpsPort_); }
std::string ReferenceService::analysisServiceUrl() const { return httpsBaseUrl() + "/cookies/"; }
std::string ReferenceService::caFile() const { return certDir() + "/ca.pem"; }
std::string ReferenceService::untrustedCaFile() const { return certDir() + "/untrusted-ca.pem"; }
std::string ReferenceService::logPath() const { return dir_ / "service.log"; }

Settings ReferenceService::makeSettings() const {
    Settings s = buildTimeSettings();
    s.siteBaseUrl = siteBaseUrl();
    s.analysisServiceUrl = analysisServiceUrl();
    s.signaturePrefix = prefix_;
    s.signatureSuffix = suffix_;
    s.extraCaFile = caFile();
    return s;
}

std::string ReferenceService::control(const char* method, const std::string& target, const std::string& body) const {
    // Each call opens a new client to the HTTP port with a 5 s connection timeout; any method
    // other than GET is sent as a POST with a text/plain body.
    httplib::Client client("127.0.0.1", httpPort_);
    client.set_connection_timeout(5);
    httplib::Result result =
        std::string(method) == "GET" ? client.Get(target.c_str()) : client.Post(target.c_str(), body, "text/plain");
    if (!result) throw std::runtime_error("the reference service does not answer " + target);
    // The service answers 404 here when it has recorded no request yet, and lastRequest() turns
    // the empty result into nullopt.
    if (result->status == 404 && target == "/control/last-request") return {};
    if (result->status != 200) throw std::runtime_error(target + " refused: " + result->body);
    return result->body;
}

void ReferenceService::setFault(const std::string& faultSwitch) { control("POST", "/control/fault?" + faultSwitch); }
void ReferenceService::reset() { control("POST", "/control/reset"); }
void ReferenceService::setVersionBody(const std::string& body) { control("POST", "/control/version", body); }

void ReferenceService::setTrackerList(const std::string& body) { control("POST", "/control/list", body); }

void ReferenceService::setInstaller(const std::string& bytes) {
    writeFile(dir_.path() / "installer.exe", bytes);
    // The installer bytes go to a file in the temporary folder, and only the file's path is sent
    // as the control body.
    control("POST", "/control/installer", dir_ / "installer.exe");
}

int ReferenceService::requestCount(const std::string& path) const {
    // The path is percent-encoded, so "*" is sent as "%2A"; std::stoi throws if the answer is not
    // a number.
    return std::stoi(control("GET", "/control/count?path=" + encode(path)));
}

int ReferenceService::maxInFlight() const { return std::stoi(control("GET", "/control/max-in-flight")); }

std::optional<RecordedRequest> ReferenceService::lastRequest() const {
    std::string text = control("GET", "/control/last-request");
    if (text.empty()) return std::nullopt;
    std::size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) throw std::runtime_error("unreadable recorded request");
    RecordedRequest request;
    request.body = text.substr(headEnd + 4);
    // The head keeps the first CRLF of the terminator, so the last header line ends like the
    // others; getline splits on newline, and each trailing carriage return is stripped.
    std::istringstream head(text.substr(0, headEnd + 2));
    std::string line;
    std::getline(head, line);
    std::istringstream(line) >> request.method >> request.target >> request.version;
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t colon = line.find(": ");
        if (colon != std::string::npos) request.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    return request;
}

std::string ReferenceService::encode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        // Letters, digits, "-", "_", ".", "~" and "/" pass through; every other byte becomes "%"
        // and two uppercase hex digits, so a space becomes %20.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace cw::test
