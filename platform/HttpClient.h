#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace cw {

// A failed request: no connection, a TLS failure, a status outside 2xx (redirects included), an
// answer over its size cap, a stalled or overlong transfer. The message is for the user: the
// status line ("HTTP/1.1 404 Not Found") or what failed and where.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Progress of a download, on the calling thread: workBegin once a good answer's headers have
// come, with the size the body is announced at, then work with the bytes received so far each
// time data arrives.
struct HttpProgress {
    std::function<void(std::int64_t expectedTotal)> workBegin;
    std::function<void(std::int64_t bytesSoFar)> work;
};

// Returns true when the caller wants the request abandoned (the window is closing).
using HttpCancelCheck = std::function<bool()>;

// Size caps by kind of answer: nothing a peer sends may make the program hold more than this.
inline constexpr std::int64_t kAnswerSizeCap = std::int64_t{16} << 20;     // a reputation answer
inline constexpr std::int64_t kDownloadSizeCap = std::int64_t{512} << 20;  // an installer

// Bounds of one request, chosen by the caller for the kind of answer it expects.
struct TransferLimits {
    std::int64_t maxBytes = kAnswerSizeCap;  // a longer body is refused, announced or not
    long totalTimeoutMs = 0;                 // the whole request, connecting included; 0 for none
};

// The HTTP client. One request at a time: concurrent callers on different threads are served
// one after the other. Every call blocks until the whole answer has arrived or it fails. Besides
// the caller's limits, a transfer that stalls (next to no data for a while) fails.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // GET over HTTP/1.1; the complete body, nothing trimmed.
    virtual std::string get(const std::string& url, const TransferLimits& limits = {}) = 0;

    // GET over HTTP/1.1 with the body written into out, reporting progress on the calling thread.
    virtual void get(const std::string& url, std::ostream& out, const HttpProgress& progress,
                     const HttpCancelCheck& cancelled = {}, const TransferLimits& limits = {kDownloadSizeCap}) = 0;

    // POST over HTTP/1.0 on a new connection; returns the answer's body.
    virtual std::string post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled = {},
                             const TransferLimits& limits = {}) = 0;
};

}  // namespace cw
