/*
 * Reads a regular file of limited size through a fixed buffer, line by line or all at once. The
 * constructor opens the file and refuses anything that is not regular or is larger than the limit;
 * fill refills the buffer once position_ reaches length_, counts every byte read against the same
 * limit and keeps endReached_ set from the first empty read on. readLine and readRest both consume
 * from position_, so they can be mixed.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace cw {
namespace {

// Cookie files and profiles.ini are small; the buffer is left uninitialised as read() fills it.
constexpr std::size_t kBufferSize = 16 * 1024;

std::runtime_error fileError(const char* what, const std::string& path, int error) {
    return std::runtime_error(std::string(what) + " \"" + path + "\": " + std::strerror(error));
}

std::runtime_error tooLarge(const std::string& path, std::size_t maxBytes) {
    return std::runtime_error("Cannot read file \"" + path + "\": it is larger than " + std::to_string(maxBytes) +
                              " bytes.");
}

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. It changes nothing
// for the regular file that is then required.
int openRegularFile(const std::string& path, std::size_t maxBytes) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) throw fileError("Cannot open file", path, errno);
    struct stat status {};
    // fstat checks the file actually opened, not whatever the name may point at afterwards.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw std::runtime_error("Cannot read file \"" + path + "\": it is not a regular file.");
    }
    // The size is checked up front; fill's running count catches a file that grows afterwards.
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        ::close(descriptor);
        throw tooLarge(path, maxBytes);
    }
    return descriptor;
}

}  // namespace

TextFileReader::TextFileReader(std::string path, std::size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes), buffer_(new char[kBufferSize]) {
    // openRegularFile closes its own descriptor before it throws, since a constructor that throws
    // runs no destructor.
    descriptor_ = openRegularFile(path_, maxBytes_);
}

TextFileReader::~TextFileReader() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool TextFileReader::fill() {
    // Bytes still unread in the buffer are used first; nothing is read.
    if (position_ < length_) return true;
    if (endReached_) return false;
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer_.get(), kBufferSize);
    } while (count < 0 && errno == EINTR);
    // Only a read interrupted by a signal is retried; any other error is raised.
    if (count < 0) throw fileError("Cannot read file", path_, errno);
    position_ = 0;
    length_ = static_cast<std::size_t>(count);
    // The file may have grown since it was opened.
    bytesRead_ += length_;
    // With a limit of 16384 bytes, a file that grows to 20000 after opening raises at the fill
    // that passes the limit.
    if (bytesRead_ > maxBytes_) throw tooLarge(path_, maxBytes_);
    endReached_ = count == 0;
    return !endReached_;
}

bool TextFileReader::atEnd() { return !fill(); }

std::string TextFileReader::readLine() {
    std::string line;
    while (fill()) {
        const char* start = buffer_.get() + position_;
        const auto available = length_ - position_;
        // The newline is looked for only among the buffered bytes not yet consumed.
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', available));
        // Without a newline, the rest of the buffer joins the line and the buffer is refilled, so
        // a line may span several buffers.
        if (feed == nullptr) {
            line.append(start, available);
            position_ = length_;
            continue;
        }
        line.append(start, static_cast<std::size_t>(feed - start));
        position_ += static_cast<std::size_t>(feed - start) + 1;
        // One carriage return before the newline is dropped, so lines ending in CR LF read like
        // lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    // At the end of the file, whatever was gathered is returned, including a last line without a
    // newline; an empty result may be the end or an empty line, which atEnd tells apart
    // beforehand.
    return line;
}

std::string TextFileReader::readRest() {
    std::string text;
    while (fill()) {
        text.append(buffer_.get() + position_, length_ - position_);
        position_ = length_;
    }
    return text;
}

}  // namespace cw
