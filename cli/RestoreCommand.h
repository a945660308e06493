#pragma once

#include <string>

#include "cli/Command.h"

namespace cw::cli {

// restore --list, restore ID: the backups of earlier removals, and putting one's cookies back.
class RestoreCommand : public Command {
public:
    std::string_view name() const override { return "restore"; }
    std::span<const UsageLine> usageLines() const override;
    std::span<const CommandOption> options() const override;
    std::size_t takeArguments(const GivenOptions& options, const std::vector<std::string>& operands) override;
    ExitCode run(const Console& console) override;

private:
    bool listBackups_ = false;
    std::string backupId_;
};

}  // namespace cw::cli
