#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace cw {
namespace {

std::runtime_error failure(const std::string& what, const std::string& path, int error) {
    return std::runtime_error(what + " \"" + path + "\" (" + std::strerror(error) + ").");
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

}  // namespace

void replaceFileContent(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::string temporary = path + ".XXXXXX";
    Descriptor file(mkstemp(temporary.data()));  // 0600, created exclusively
    if (file.get() < 0) throw failure("cannot write", path, errno);
    const auto fail = [&](int error) {
        unlink(temporary.c_str());
        return failure("cannot write", path, error);
    };
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fail(errno);
        written += static_cast<std::size_t>(n);
    }
    if (fsync(file.get()) != 0 || file.close() != 0) throw fail(errno);
    if (rename(temporary.c_str(), path.c_str()) != 0) throw fail(errno);
    // The new name reaches the disk with the folder.
    Descriptor folder(open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) fsync(folder.get());
}

std::optional<std::string> readFileIfPresent(const std::string& path) {
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 && errno == ENOENT) return std::nullopt;
    if (file.get() < 0) throw failure("cannot read", path, errno);
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw failure("cannot read", path, errno);
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace cw
