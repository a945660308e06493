#include "cli/HelpText.h"

#include "update/core/AppVersion.h"

namespace cw::cli {

std::string helpText() {
    return R"(Usage: crumbwarden-cli [--json] COMMAND [OPTIONS]

Finds the cookies of this user's browsers, as the Crumbwarden window does.
Close the browsers first: no command reads a store while a browser runs.

Commands:
  stores                  every cookie store found: browser, profile, cookie count, path
  list                    every cookie: browser, profile, host, name, path
    --browser NAME        only this browser's cookies ("Firefox", "Google Chrome", ...)
    --domain DOMAIN       only the cookies of DOMAIN and its subdomains

Options:
  --json                  print the data as one JSON document (see crumbwarden-cli(1))
  -h, --help              print this help and exit
  --version               print the version and exit

Exit codes (the first that applies):
  2    the command line is wrong
  3    a browser is running (the message names it)
  1    an error stopped the run or left part of it undone
  0    done

Errors and messages go to standard error; data goes to standard output.
)";
}

std::string versionText() { return "crumbwarden-cli " + appVersion() + "\n"; }

}  // namespace cw::cli
