#pragma once

#include <stdexcept>

namespace cw::cli {

// A command line that asks for nothing this program does; its message is the sentence to show.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cw::cli
