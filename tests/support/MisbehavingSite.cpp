/*
 * Runs a one-shot HTTP server for tests. The constructor starts a thread that waits up to
 * kLifetime for one connection on a listening loopback port. The thread reads the request, hands a
 * SiteConnection to the chosen behaviour, and then closes the socket. Behaviours write through
 * SiteConnection::send, which adds every byte handed to the kernel to the shared atomic counter
 * behind bytesSent(). The destructor joins the thread, so it blocks until the behaviour finishes.
 */
#include "MisbehavingSite.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace cw::test {
namespace {

using Clock = std::chrono::steady_clock;

// Reads the request's head and as much body as it announces, so closing later sends no reset.
void readRequest(int fd) {
    std::string bytes;
    char buffer[4096];
    std::size_t wanted = std::string::npos;
    while (wanted == std::string::npos || bytes.size() < wanted) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        bytes.append(buffer, static_cast<std::size_t>(n));
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        // wanted stays npos until the blank line arrives, then becomes the head length plus
        // Content-Length: a blank line at index 96 and "Content-Length: 5" give 96 + 4 + 5 = 105
        // bytes.
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            wanted = headEnd + 4;
            const std::size_t at = bytes.find("Content-Length: ");
            if (at != std::string::npos && at < headEnd) wanted += std::stoul(bytes.substr(at + 16));
        }
    }
}

}  // namespace

bool SiteConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        pollfd p{fd_, POLLOUT, 0};
        // Waits up to kLifetime for room to write; MSG_NOSIGNAL then makes a closed peer show up
        // as a failed send rather than a SIGPIPE.
        if (poll(&p, 1, static_cast<int>(std::chrono::milliseconds(MisbehavingSite::kLifetime).count())) != 1) {
            return false;
        }
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent_ += n;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SiteConnection::waitForClose(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    char buffer[4096];
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd p{fd_, POLLIN, 0};
        // Data the client sends is read and dropped; only end of stream or a receive error counts
        // as closed.
        if (poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) == 1 &&
            recv(fd_, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
    return false;
}

MisbehavingSite::MisbehavingSite(Behaviour behaviour)
    : port_(LoopbackPort::Mode::Silent), thread_([this, behaviour = std::move(behaviour)] {
          pollfd p{port_.fd(), POLLIN, 0};
          if (poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kLifetime).count())) != 1) return;
          const int fd = accept(port_.fd(), nullptr, nullptr);
          if (fd < 0) return;
          readRequest(fd);
          SiteConnection connection(fd, sent_);
          behaviour(connection);
          close(fd);
      }) {}

MisbehavingSite::~MisbehavingSite() { thread_.join(); }

std::string MisbehavingSite::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_.port()) + path;
}

MisbehavingSite::Behaviour MisbehavingSite::silent() {
    return [](SiteConnection& c) { c.waitForClose(kLifetime); };
}

MisbehavingSite::Behaviour MisbehavingSite::drip(std::chrono::milliseconds interval) {
    return [interval](SiteConnection& c) {
        if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
        const auto end = Clock::now() + kLifetime;
        while (Clock::now() < end && c.send("x")) {
            if (c.waitForClose(interval)) return;
        }
    };
}

MisbehavingSite::Behaviour MisbehavingSite::body(std::int64_t bytes, bool announced) {
    return [bytes, announced](SiteConnection& c) {
        const std::string head = announced ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes) + "\r\n\r\n"
                                           : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        if (!c.send(head)) return;
        const std::string chunk(64 * 1024, 'x');
        // Sends the body in 64 KiB pieces: 100000 bytes go as 65536 and then 34464, and with zero
        // bytes only the head is sent.
        for (std::int64_t left = bytes; left > 0; left -= static_cast<std::int64_t>(chunk.size())) {
            const auto size = static_cast<std::size_t>(std::min<std::int64_t>(left, chunk.size()));
            if (!c.send(std::string_view(chunk).substr(0, size))) return;
        }
    };
}

}  // namespace cw::test
