/*
 * Parses "--name value" pairs from argv over a set of defaults. --cookies and --dir are always
 * known; any other option must appear in accepted. Counts pass through positiveNumber, and --runs
 * is capped as well. Any problem throws std::invalid_argument, so the first bad pair ends parsing.
 */
#include "BenchOptions.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace cw::bench {
namespace {

std::size_t positiveNumber(std::string_view option, std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value of "12x" stops at x and fails the end check. "0" parses but is rejected, a value too
    // large for size_t gives an error code, and a leading sign fails to parse.
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        throw std::invalid_argument(std::string(option) + " wants a positive whole number, not \"" + std::string(text) +
                                    "\"");
    return value;
}

}  // namespace

BenchOptions parseBenchOptions(int argc, char** argv, std::initializer_list<std::string_view> accepted,
                               BenchOptions defaults) {
    BenchOptions options = std::move(defaults);
    // The loop starts at argv[1] to skip the program name and steps by two because each option
    // takes the following word as its value.
    for (int i = 1; i < argc; i += 2) {
        const std::string_view option = argv[i];
        const bool known = option == "--cookies" || option == "--dir" ||
                           std::find(accepted.begin(), accepted.end(), option) != accepted.end();
        if (!known) throw std::invalid_argument("unknown option " + std::string(option));
        // This check comes before argv[i + 1] is read, so an option with no value after it is an
        // error.
        if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " wants a value");
        const std::string_view value = argv[i + 1];
        if (option == "--cookies") {
            options.cookies = positiveNumber(option, value);
        } else if (option == "--runs") {
            // The cap of 1000 keeps the cast to int in range; for example, --runs 5000 gives 1000.
            options.runs = static_cast<int>(std::min<std::size_t>(positiveNumber(option, value), 1000));
        } else if (option == "--tracking") {
            options.tracking = positiveNumber(option, value);
        } else {
            options.dir = value;
        }
    }
    return options;
}

}  // namespace cw::bench
