#pragma once

#include <cstdio>
#include <exception>

namespace cw::bench {

// Runs a benchmark's body; a failure is printed under the benchmark's name and exits with 1.
template <typename Body>
int reportFailure(const char* bench, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", bench, error.what());
        return 1;
    }
}

}  // namespace cw::bench
