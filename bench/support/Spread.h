#pragma once

#include <chrono>
#include <vector>

namespace cw::bench {

// The smallest, middle and largest of a set of timings.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

// The spread of values, which must not be empty; an even count takes the mean of the middle two.
Spread spreadOf(std::vector<double> values);

// Milliseconds from start until now on the steady clock.
inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace cw::bench
