#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace cw::test {

LoopbackPort::LoopbackPort(Mode mode) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Each step runs only if the previous one succeeded; Refusing skips listen, and any failure
    // closes the socket and throws.
    const bool ready = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       (mode == Mode::Refusing || listen(fd_, 4) == 0) &&
                       getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (!ready) {
        if (fd_ >= 0) close(fd_);
        throw std::runtime_error("cannot hold a loopback port");
    }
    port_ = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() { close(fd_); }

}  // namespace cw::test
