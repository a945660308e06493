#pragma once

#include "cli/CookieCommand.h"

namespace cw::cli {

// analyse: every cookie domain's verdict, as the window's analysis gives it; nothing is written.
class AnalyseCommand : public CookieCommand {
public:
    AnalyseCommand() : CookieCommand(Steps::Judged) {}

    std::string_view name() const override { return "analyse"; }
    std::span<const UsageLine> usageLines() const override;

protected:
    ExitCode useCookies(CookieTable& table, const Settings& settings, const Console& console) override;
};

}  // namespace cw::cli
