#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/ProcessList.h"

namespace cw::test {

// Gives one scripted list of executable names per pass (the last one again once the script runs
// out) and records the limit each pass asked for.
class FakeProcessList : public ProcessList {
public:
    explicit FakeProcessList(std::deque<std::vector<std::string>> passes = {}) : passes_(std::move(passes)) {}

    std::vector<std::string> executableFileNames(std::size_t limit) override {
        limits_.push_back(limit);
        if (passes_.empty()) return {};
        auto names = passes_.front();
        if (passes_.size() > 1) passes_.pop_front();
        if (names.size() > limit) names.resize(limit);
        return names;
    }

    const std::vector<std::size_t>& limits() const { return limits_; }

private:
    std::deque<std::vector<std::string>> passes_;
    std::vector<std::size_t> limits_;
};

}  // namespace cw::test
