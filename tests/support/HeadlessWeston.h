#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace cw::test {

// A Wayland compositor with no screen of its own (Debian's weston, headless back end) on a socket of
// its own in a private runtime folder, for a test that runs the window under Wayland. It is stopped
// when the object goes. Where weston is missing or cannot start, ready() is false and log() says why.
class HeadlessWeston {
public:
    // runtimeDir: an empty folder that becomes the compositor's and its clients' XDG_RUNTIME_DIR.
    explicit HeadlessWeston(std::filesystem::path runtimeDir);
    ~HeadlessWeston();
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    bool ready() const { return ready_; }
    // The value for WAYLAND_DISPLAY.
    std::string socketName() const { return "crumbwarden-test"; }
    const std::filesystem::path& runtimeDir() const { return runtimeDir_; }
    // What weston printed, or why it did not start.
    std::string log() const;

private:
    std::filesystem::path runtimeDir_;
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string failure_;
};

}  // namespace cw::test
