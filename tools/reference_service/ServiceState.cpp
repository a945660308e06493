/*
 * Keeps the state that the service's handlers share. arrive() counts each request per path and in
 * total, raises the in-flight figure and its peak, and stores a rebuilt text copy of the request.
 * It then asks the fault set which switches match this arrival. Every arrive() must be paired with
 * a later leave(), or the in-flight figure never comes back down. Settings are read and replaced
 * under the same mutex as the counts.
 */
#include "ServiceState.h"

namespace cw::service {
namespace {

// cpp-httplib adds these to the headers it received; they are not the client's.
bool addedByServer(const std::string& name) {
    for (const char* n : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        if (name == n) return true;
    }
    return false;
}

// The headers come out in the order the library's header map keeps them, which is not necessarily
// the order they arrived in.
std::string rebuild(const httplib::Request& request) {
    std::string text = request.method + " " + request.target + " " + request.version + "\r\n";
    for (const auto& [name, value] : request.headers) {
        if (!addedByServer(name)) text += name + ": " + value + "\r\n";
    }
    return text + "\r\n" + request.body;
}

}  // namespace

ServiceState::ServiceState(ServiceConfig config) : config_(std::move(config)) {}

std::vector<Fault> ServiceState::arrive(const httplib::Request& request) {
    int number = 0;
    int total = 0;
    {
        std::lock_guard lock(mutex_);
        // number is this path's count including this request, and total is the overall one: the
        // third request to /cookies/ after five requests in all gets 3 and 6.
        number = ++counts_[request.path];
        total = ++total_;
        maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
        lastRequest_ = rebuild(request);
    }
    return faults_.take(request.path, number, total);
}

void ServiceState::leave() {
    std::lock_guard lock(mutex_);
    --inFlight_;
}

void ServiceState::reset() {
    faults_.clear();
    std::lock_guard lock(mutex_);
    counts_.clear();
    total_ = 0;
    // Requests still in hand keep counting toward the peak. With two in flight at the reset, the
    // peak restarts at 2, not 0.
    maxInFlight_ = inFlight_;
    lastRequest_.reset();
}

std::string ServiceState::versionBody() const {
    std::lock_guard lock(mutex_);
    return config_.versionBody;
}

void ServiceState::setVersionBody(const std::string& body) {
    std::lock_guard lock(mutex_);
    config_.versionBody = body;
}

std::string ServiceState::trackerList() const {
    std::lock_guard lock(mutex_);
    return config_.trackerList;
}

void ServiceState::setTrackerList(const std::string& body) {
    std::lock_guard lock(mutex_);
    config_.trackerList = body;
}

std::string ServiceState::installerPath() const {
    std::lock_guard lock(mutex_);
    return config_.installerPath;
}

void ServiceState::setInstallerPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    config_.installerPath = path;
}

std::optional<std::string> ServiceState::lastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

int ServiceState::count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // "*" selects the overall total. A path that was never requested answers 0.
    if (path == "*") return total_;
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int ServiceState::maxInFlight() const {
    std::lock_guard lock(mutex_);
    return maxInFlight_;
}

}  // namespace cw::service
