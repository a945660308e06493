#pragma once

#include "cli/Command.h"

namespace cw::cli {

// lists update: fresh copies of the tracker lists, now rather than at the window's weekly refresh.
class ListsCommand : public Command {
public:
    std::string_view name() const override { return "lists"; }
    std::span<const UsageLine> usageLines() const override;
    std::size_t takeArguments(const GivenOptions& options, const std::vector<std::string>& operands) override;
    ExitCode run(const Console& console) override;
};

}  // namespace cw::cli
