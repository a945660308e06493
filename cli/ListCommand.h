#pragma once

#include "cli/CookieCommand.h"
#include "cli/CookieRows.h"

namespace cw::cli {

// list: the cookies of every store, or of one browser or domain, each with its verdict.
class ListCommand : public CookieCommand {
public:
    ListCommand() : CookieCommand(Steps::Judged) {}

    std::string_view name() const override { return "list"; }
    std::span<const UsageLine> usageLines() const override;
    std::span<const CommandOption> options() const override;
    std::size_t takeArguments(const GivenOptions& options, const std::vector<std::string>& operands) override;

protected:
    ExitCode useCookies(CookieTable& table, const Settings& settings, const Console& console) override;

private:
    CookieFilter filter_;
};

}  // namespace cw::cli
