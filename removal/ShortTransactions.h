#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "removal/SqliteSession.h"

namespace cw {

// About how long one transaction on a browser's store may take: a browser that starts meanwhile
// waits no longer than that for its store. One commit for many rows instead of one a row.
constexpr std::chrono::milliseconds kWriteTransactionTime{100};

// Writes in transactions of bounded time, one database at a time. The caller holds back what a
// transaction's writes mean (records dropped, counts, marks) until committed tells it they are
// for good: a transaction that fails, or is left open when this object goes, is rolled back whole.
class ShortTransactions {
public:
    ShortTransactions(std::chrono::milliseconds time, std::function<void()> committed);

    // Makes sure a transaction is open on session for the next write: first commits the open one
    // when it is on another database or has had its time.
    void enter(SqliteSession& session);
    // Commits the open transaction, if any, then calls committed. A failed commit rolls the
    // transaction back and raises SqliteError.
    void commit();

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds time_;
    std::function<void()> committed_;
    SqliteSession* session_ = nullptr;
    Clock::time_point started_;
    std::optional<SqliteTransaction> transaction_;  // last: it rolls back before the rest goes
};

}  // namespace cw
