#include "platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace cw {
namespace {

// Cookie files and profiles.ini are small; the buffer is left uninitialised as read() fills it.
constexpr std::size_t kBufferSize = 16 * 1024;

std::runtime_error fileError(const char* what, const std::string& path, int error) {
    return std::runtime_error(std::string(what) + " \"" + path + "\": " + std::strerror(error));
}

}  // namespace

TextFileReader::TextFileReader(std::string path) : path_(std::move(path)), buffer_(new char[kBufferSize]) {
    // A folder opens too; its first read fails with "Is a directory", which names it just as well.
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) throw fileError("Cannot open file", path_, errno);
}

TextFileReader::~TextFileReader() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool TextFileReader::fill() {
    if (position_ < length_) return true;
    if (endReached_) return false;
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer_.get(), kBufferSize);
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw fileError("Cannot read file", path_, errno);
    position_ = 0;
    length_ = static_cast<std::size_t>(count);
    endReached_ = count == 0;
    return !endReached_;
}

bool TextFileReader::atEnd() { return !fill(); }

std::string TextFileReader::readLine() {
    std::string line;
    while (fill()) {
        const char* start = buffer_.get() + position_;
        const auto available = length_ - position_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', available));
        if (feed == nullptr) {
            line.append(start, available);
            position_ = length_;
            continue;
        }
        line.append(start, static_cast<std::size_t>(feed - start));
        position_ += static_cast<std::size_t>(feed - start) + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    return line;
}

}  // namespace cw
