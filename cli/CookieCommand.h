#pragma once

#include "cli/Command.h"
#include "inventory/CookieTable.h"
#include "platform/Settings.h"

namespace cw::cli {

// A command over this user's cookies. Its run takes the window's first steps for it, once, as the
// window does: the running-browser guard, then every store that discovery finds read through the
// same readers and, where the command uses verdicts, every domain judged by the source the
// settings choose. Then the command uses the table.
class CookieCommand : public Command {
public:
    ExitCode run(const Console& console) final;

protected:
    // How far the steps go before the command has the table.
    enum class Steps {
        Read,         // the stores read, quickly: no progress line, Ctrl-C ends the program
        Judged,       // read and judged; what was judged before the analysis failed or was stopped serves too
        FullyJudged,  // read and judged, only once every domain has its verdict
    };

    explicit CookieCommand(Steps steps) : steps_(steps) {}

    // Prints or changes what the command was asked about the table, and says how its part ended. A
    // store or the analysis that failed has been told on the console's err and counts already.
    virtual ExitCode useCookies(CookieTable& table, const Settings& settings, const Console& console) = 0;

private:
    Steps steps_;
};

}  // namespace cw::cli
