#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"

namespace cw::cli {

// keep add|remove|list: the sites whose cookies the removal never takes.
class KeepCommand : public Command {
public:
    std::string_view name() const override { return "keep"; }
    std::span<const UsageLine> usageLines() const override;
    std::size_t takeArguments(const GivenOptions& options, const std::vector<std::string>& operands) override;
    ExitCode run(const Console& console) override;

private:
    enum class Action { Add, Remove, List };

    Action action_ = Action::List;
    std::vector<std::string> domains_;  // add, remove: the domains as the keep list writes them
};

}  // namespace cw::cli
