#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Settings.h"
#include "support/TempDir.h"

namespace cw::test {

// How to start the reference service.
struct ReferenceServiceOptions {
    // Which certificate the HTTPS port shows: one for 127.0.0.1 from the test CA, one for 127.0.0.1 from
    // a CA nobody trusts, or one from the test CA for another host name.
    enum class Certificate { Trusted, Untrusted, WrongHost };
    Certificate certificate = Certificate::Trusted;
    std::string verdicts;                    // the verdict list's text, "domain verdict" lines; empty: all 0
    std::optional<std::string> versionBody;  // the version page; unset: the project version
    std::optional<std::string> installer;    // bytes served as the installer; unset: it answers 404
    std::string prefix;                      // signature words; empty: the build's
    std::string suffix;
    std::vector<std::string> faults;  // fault switches in force from the start (see setFault)
};

// A request as the service received it. Header order is the service's (sorted by name), not the wire's.
struct RecordedRequest {
    std::string method;
    std::string target;   // path and query
    std::string version;  // "HTTP/1.0" or "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The named header's value (name compared without regard to case); nullopt when it was not sent.
    std::optional<std::string> header(const std::string& name) const;
};

// The reference service (tools/reference_service) run as a child process for one test, on free loopback
// ports: the reputation service over HTTPS (POST /cookies/), the product site over HTTP
// (/downloads/version.php, /downloads/Crumbwarden.exe, /help/, /support/). Both ports serve all of these
// paths; the controls are on the HTTP port. The constructor returns once the service listens and throws
// std::runtime_error if it cannot start; the destructor stops it. Certificates come from
// scripts/make-certs.sh, made once per build folder (BUILD/test-certs).
//
//   ReferenceService service({.verdicts = "tracker.test 2\n"});
//   Settings settings = service.makeSettings();      // addresses, words and CA for the program
//   service.setFault("kind=status&code=500&path=/cookies/&nth=2");  // fail the second analysis request
class ReferenceService {
public:
    // False when the build has no reference_service target; tests then skip.
    static bool available();

    explicit ReferenceService(ReferenceServiceOptions options = {});
    ~ReferenceService();
    ReferenceService(const ReferenceService&) = delete;
    ReferenceService& operator=(const ReferenceService&) = delete;

    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }
    std::string siteBaseUrl() const;         // "http://127.0.0.1:PORT", no trailing slash
    std::string httpsBaseUrl() const;        // "https://127.0.0.1:PORT"
    std::string analysisServiceUrl() const;  // "https://127.0.0.1:PORT/cookies/"
    std::string caFile() const;              // the test CA (issued the Trusted and WrongHost certificates)
    std::string untrustedCaFile() const;     // the CA behind the Untrusted certificate
    std::string logPath() const;             // the service's request log, for diagnosing a failed test

    // The build's settings with this service's addresses and signature words, and caFile() as extra CA.
    Settings makeSettings() const;

    // Adds a fault switch, written as a query: kind=status|redirect|delay|drop|malformed|body|header, and
    //   path=P (default every path)  count=N next N matching requests (default 1; 0 = all)
    //   nth=K only the Kth request of that path since start or reset
    //   code=N (status, body)  location=URL (redirect, 302)  ms=N (delay)  text=T (body)  name=H&value=V (header)
    // drop sends the full Content-Length but closes after half the body; malformed answers XML that is
    // not well-formed. Percent-encode values with Encode. Throws std::runtime_error when refused.
    void setFault(const std::string& faultSwitch);
    // Clears fault switches, request counts, the recorded request and the in-flight figure.
    void reset();
    // The last request the service answered (controls excepted); nullopt before the first.
    std::optional<RecordedRequest> lastRequest() const;
    // Requests that reached path ("*" for all) since start or reset.
    int requestCount(const std::string& path = "*") const;
    // The most requests the service had in hand at one time since start or reset.
    int maxInFlight() const;
    void setVersionBody(const std::string& body);
    void setInstaller(const std::string& bytes);
    // What "/lists/NAME.txt" answers over HTTPS; empty: 404.
    void setTrackerList(const std::string& body);

    static std::string encode(const std::string& value);

private:
    void stop();
    std::string control(const char* method, const std::string& target, const std::string& body = {}) const;

    TempDir dir_;  // log and installer
    pid_t pid_ = -1;
    int stdinFd_ = -1;  // closing it ends the service should this process die first
    int httpPort_ = 0;
    int httpsPort_ = 0;
    std::string prefix_;
    std::string suffix_;
};

}  // namespace cw::test
