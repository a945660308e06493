#pragma once

#include <ostream>

#include "cli/Arguments.h"
#include "cli/ExitCode.h"

namespace cw::cli {

// Each command prints its data to out (a table, or a JSON document with --json) and its messages
// to err, and says how the run ended.
ExitCode runStoresCommand(const Arguments& args, std::ostream& out, std::ostream& err);
ExitCode runListCommand(const Arguments& args, std::ostream& out, std::ostream& err);
ExitCode runKeepCommand(const Arguments& args, std::ostream& out, std::ostream& err);
ExitCode runRestoreCommand(const Arguments& args, std::ostream& out, std::ostream& err);
ExitCode runListsUpdateCommand(const Arguments& args, std::ostream& out, std::ostream& err);
ExitCode runAnalyseCommand(const Arguments& args, std::ostream& out, std::ostream& err);
ExitCode runCleanCommand(const Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace cw::cli
