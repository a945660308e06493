#pragma once

#include "RealisticStores.h"

namespace cw::bench {

// The sqlite3 program reading what the load reads: its two queries on the stores, each as a whole
// process, less what the program costs to start, open a store and answer (the same command with
// `SELECT 1`, measured the same way).
struct Sqlite3Floor {
    double queriesMs = 0;  // net of the start-up
    double startUpMs = 0;  // subtracted
};

// Raises std::runtime_error when sqlite3 fails.
Sqlite3Floor sqlite3LoadQueries(const RealisticStores& stores);

}  // namespace cw::bench
