#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace cw {

// Reads a text file line by line. A line ends at a line feed, with or without a carriage return
// before it. Failures raise std::runtime_error with a message that names the file.
class TextFileReader {
public:
    // Opens the file for reading; a folder or a file that cannot be opened raises the error.
    explicit TextFileReader(std::string path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // True when no character is left. May read ahead, and so may raise a read error.
    bool atEnd();
    // The next line without its end; at the end of the file an empty line and no error.
    std::string readLine();

private:
    bool fill();

    std::string path_;
    int descriptor_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool endReached_ = false;
};

}  // namespace cw
