#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace cw {

// The files read whole or line by line here (profiles.ini, Local State, cookie files) are small;
// one larger than this is not one of them.
inline constexpr std::size_t kTextFileSizeCap = 4 * 1024 * 1024;

// Reads a text file line by line. A line ends at a line feed, with or without a carriage return
// before it. Failures raise std::runtime_error with a message that names the file. Only a regular
// file is read: the open never waits (a FIFO or a device named like the file would hold the
// caller forever), and a file past maxBytes is refused.
class TextFileReader {
public:
    // Opens the file for reading; a file that cannot be opened, or is no regular file, raises the error.
    explicit TextFileReader(std::string path, std::size_t maxBytes = kTextFileSizeCap);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // True when no character is left. May read ahead, and so may raise a read error.
    bool atEnd();
    // The next line without its end; at the end of the file an empty line and no error.
    std::string readLine();
    // Every byte not read yet, line ends included.
    std::string readRest();

private:
    bool fill();

    std::string path_;
    std::size_t maxBytes_;
    std::size_t bytesRead_ = 0;
    int descriptor_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool endReached_ = false;
};

}  // namespace cw
