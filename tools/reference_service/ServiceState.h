#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Faults.h"
#include "VerdictList.h"

namespace cw::service {

// What the service is started with.
struct ServiceConfig {
    std::string prefix;
    std::string suffix;
    VerdictList verdicts;
    std::string versionBody;
    std::string installerPath;  // empty: the installer answers 404
    std::string trackerList;    // what every "/lists/NAME.txt" answers; empty: 404
};

// The service's shared state: settings that can change at run time, the fault switches, request
// counts per path, the last request as received, and how many requests were in hand at once.
// The server's threads share it, so every member is guarded.
class ServiceState {
public:
    explicit ServiceState(ServiceConfig config);

    // Counts and records a request and returns the fault switches that apply to it.
    std::vector<Fault> arrive(const httplib::Request& request);
    // The request's handler is done with it.
    void leave();

    void addFault(const Fault& fault) { faults_.add(fault); }
    // Clears faults, counts, the recorded request and the in-flight figure.
    void reset();

    const std::string& prefix() const { return config_.prefix; }
    const std::string& suffix() const { return config_.suffix; }
    const VerdictList& verdicts() const { return config_.verdicts; }
    std::string versionBody() const;
    void setVersionBody(const std::string& body);
    std::string installerPath() const;
    void setInstallerPath(const std::string& path);
    std::string trackerList() const;
    void setTrackerList(const std::string& body);

    // The last request rebuilt as "METHOD TARGET VERSION", CR LF, "Name: value" lines, CR LF, body.
    std::optional<std::string> lastRequest() const;
    int count(const std::string& path) const;
    int maxInFlight() const;

private:
    mutable std::mutex mutex_;
    ServiceConfig config_;
    FaultSet faults_;
    std::map<std::string, int> counts_;
    int total_ = 0;
    int inFlight_ = 0;
    int maxInFlight_ = 0;
    std::optional<std::string> lastRequest_;
};

}  // namespace cw::service
