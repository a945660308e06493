#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw::cli {

// The options a command line gives, in its order, each with its value as read ("" for a flag).
class GivenOptions {
public:
    void add(std::string name, std::string value);

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& all() const { return given_; }

private:
    std::vector<std::pair<std::string, std::string>> given_;
};

}  // namespace cw::cli
