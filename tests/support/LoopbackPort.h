#pragma once

namespace cw::test {

// A loopback TCP port held by the test for its lifetime. Refusing: bound but not listening, so
// every connection is refused. Silent: listening, so connections are taken and never answered,
// as by a stalled server (or accepted through Fd by the test itself).
class LoopbackPort {
public:
    enum class Mode { Refusing, Silent };

    explicit LoopbackPort(Mode mode);
    ~LoopbackPort();
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    int port() const { return port_; }
    int fd() const { return fd_; }

private:
    int fd_;
    int port_ = 0;
};

}  // namespace cw::test
