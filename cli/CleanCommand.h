#pragma once

#include "cli/CookieCommand.h"

namespace cw::cli {

// clean: the window's three steps in one run; --dry-run stops before the third and says what it
// would remove.
class CleanCommand : public CookieCommand {
public:
    // Nothing is removed on verdicts that are not all there.
    CleanCommand() : CookieCommand(Steps::FullyJudged) {}

    std::string_view name() const override { return "clean"; }
    std::span<const UsageLine> usageLines() const override;
    std::span<const CommandOption> options() const override;
    std::size_t takeArguments(const GivenOptions& options, const std::vector<std::string>& operands) override;

protected:
    ExitCode useCookies(CookieTable& table, const Settings& settings, const Console& console) override;

private:
    bool dryRun_ = false;
};

}  // namespace cw::cli
