#include "cli/HelpText.h"

#include "update/core/AppVersion.h"

namespace cw::cli {

std::string helpText() {
    return R"(Usage: crumbwarden-cli [--json] COMMAND [OPTIONS]

Finds, judges and removes the tracking cookies of this user's browsers, as the Crumbwarden
window does. Close the browsers first: no command reads or writes a store while a browser runs.

Commands:
  stores                  every cookie store found: browser, profile, cookie count, path
  list                    every cookie: browser, profile, host, name, path, verdict
    --browser NAME        only this browser's cookies ("Firefox", "Google Chrome", ...)
    --domain DOMAIN       only the cookies of DOMAIN and its subdomains
  analyse                 every cookie domain's verdict: tracking, safe or unknown
  clean                   removes the tracking cookies, except the kept sites', after
                          backing them up
    --dry-run             only says what would be removed; changes nothing
  restore --list          the backups of earlier removals: id, date, cookies
  restore ID              puts the cookies of backup ID back into their stores
  keep list               the sites whose cookies are never removed
  keep add DOMAIN...      keeps the cookies of DOMAIN and its subdomains
  keep remove DOMAIN...   takes DOMAIN off the keep list
  lists update            fetches fresh copies of the tracker lists now

Options:
  --json                  print the data as one JSON document (see crumbwarden-cli(1))
  -h, --help              print this help and exit
  --version               print the version and exit

Exit codes (the first that applies):
  2    the command line is wrong
  3    a browser is running (the message names it)
  1    an error stopped the run or left part of it undone
  130  stopped by Ctrl-C; what was removed stays removed and backed up
  4    done, but cookies the run meant to remove or restore were left
  0    done

Errors and messages go to standard error; data and what a command did go to
standard output. A progress line shows on standard error when it is a terminal.
)";
}

std::string versionText() { return "crumbwarden-cli " + appVersion() + "\n"; }

}  // namespace cw::cli
