#pragma once

#include <string>
#include <string_view>

namespace cw::cli {

// An option a command takes, as --help shows it and the parser reads it. An option's name means
// one thing whichever command takes it: the parser reads it before it knows the command.
struct CommandOption {
    std::string_view name;       // "--browser"
    std::string_view valueName;  // what its value is, "NAME"; empty for a flag
    // Its line in --help; empty where a usage line of the command shows it already ("restore --list").
    std::string_view description;
    // Turns the value given into the one the command uses, or raises UsageError; null takes it as given.
    std::string (*readValue)(const std::string& given) = nullptr;

    bool takesValue() const { return !valueName.empty(); }
};

}  // namespace cw::cli
