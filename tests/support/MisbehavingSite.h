#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "LoopbackPort.h"

namespace cw::test {

// The server's side of one connection, for a behaviour to answer through.
class SiteConnection {
public:
    explicit SiteConnection(int fd, std::atomic<std::int64_t>& sent) : fd_(fd), sent_(sent) {}

    // Sends all of bytes; false once the client has gone (or stops reading for the site's lifetime).
    bool send(std::string_view bytes);
    // Waits until the client closes the connection; false if it is still open after the time.
    bool waitForClose(std::chrono::milliseconds time);

private:
    int fd_;
    std::atomic<std::int64_t>& sent_;
};

// A plain HTTP site on a loopback port that takes one connection, reads the request and then
// answers as the behaviour says, on its own thread: silent, dripping, overlong. Whatever the
// behaviour does, the connection is closed after a bounded time, so a client that never gives
// up fails its test instead of hanging it.
class MisbehavingSite {
public:
    using Behaviour = std::function<void(SiteConnection&)>;
    static constexpr std::chrono::seconds kLifetime{20};

    explicit MisbehavingSite(Behaviour behaviour);
    ~MisbehavingSite();
    MisbehavingSite(const MisbehavingSite&) = delete;
    MisbehavingSite& operator=(const MisbehavingSite&) = delete;

    std::string url(const std::string& path) const;
    // Bytes the site managed to hand to the connection, head included; final once the client is done.
    std::int64_t bytesSent() const { return sent_; }

    // Accepts and never answers.
    static Behaviour silent();
    // Sends a 200 head, then one body byte every interval.
    static Behaviour drip(std::chrono::milliseconds interval);
    // Sends a 200 with a body of `bytes` (announced in Content-Length, or ended by closing) as fast as
    // the client takes it.
    static Behaviour body(std::int64_t bytes, bool announced);

private:
    LoopbackPort port_;
    std::atomic<std::int64_t> sent_ = 0;
    std::thread thread_;
};

}  // namespace cw::test
