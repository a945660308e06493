#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace cw::bench {

// What a benchmark's command line may say. Every benchmark takes --cookies and --dir; the others
// only where the benchmark names them as accepted.
struct BenchOptions {
    std::size_t cookies = 100000;
    int runs = 7;
    std::optional<std::size_t> tracking;
    std::string dir;  // where generated stores are kept between runs; empty: a fresh folder, removed after
};

// Reads "--name value" pairs over the given defaults. Raises std::invalid_argument for an option not
// accepted, a missing value, or a value that is not a positive whole number where one is wanted.
BenchOptions parseBenchOptions(int argc, char** argv, std::initializer_list<std::string_view> accepted,
                               BenchOptions defaults = {});

}  // namespace cw::bench
