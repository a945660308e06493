#pragma once

#include "cli/CookieCommand.h"

namespace cw::cli {

// stores: every cookie store found, with its browser, profile and number of cookies.
class StoresCommand : public CookieCommand {
public:
    StoresCommand() : CookieCommand(Steps::Read) {}

    std::string_view name() const override { return "stores"; }
    std::span<const UsageLine> usageLines() const override;

protected:
    ExitCode useCookies(CookieTable& table, const Settings& settings, const Console& console) override;
};

}  // namespace cw::cli
