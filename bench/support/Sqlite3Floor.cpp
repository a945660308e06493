/*
 * Times the sqlite3 program running the load's two queries read-only on the Firefox and Chrome
 * stores. It subtracts the same runs with a trivial query, so the result leaves out starting the
 * process and opening the stores.
 */
#include "Sqlite3Floor.h"

#include <stdexcept>
#include <string>

#include "ProgramQueries.h"
#include "support/RunProgram.h"

namespace cw::bench {
namespace {

constexpr const char* kStartUpQuery = "SELECT 1";

// Gives the whole process's wall time; a nonzero exit throws instead.
double sqlite3Ms(const std::string& store, const char* query) {
    const auto run = cw::test::runProgram({"sqlite3", "-readonly", store, query}, false);
    if (run.exitStatus != 0) throw std::runtime_error(std::string("sqlite3 failed on ") + store + ": " + query);
    return run.wallMs;
}

}  // namespace

Sqlite3Floor sqlite3LoadQueries(const RealisticStores& stores) {
    const double queries = sqlite3Ms(stores.firefox, kFirefoxLoadQuery) + sqlite3Ms(stores.chrome, kChromeLoadQuery);
    const double startUp = sqlite3Ms(stores.firefox, kStartUpQuery) + sqlite3Ms(stores.chrome, kStartUpQuery);
    // For example, queries summing 120 ms with a 40 ms start-up give queriesMs 80.
    return {queries - startUp, startUp};
}

}  // namespace cw::bench
