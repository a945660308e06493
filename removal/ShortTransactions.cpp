/*
 * Keeps one transaction open across writes, committing it when the session changes or its time is
 * up; committed runs only after a commit succeeds.
 */
#include "removal/ShortTransactions.h"

namespace cw {

ShortTransactions::ShortTransactions(std::chrono::milliseconds time, std::function<void()> committed)
    : time_(time), committed_(std::move(committed)) {}

void ShortTransactions::enter(SqliteSession& session) {
    // With time 100 ms, a write 120 ms after the BEGIN commits first and then begins anew.
    if (transaction_ && (session_ != &session || Clock::now() - started_ >= time_)) commit();
    if (transaction_) return;
    transaction_.emplace(session);
    session_ = &session;
    started_ = Clock::now();
}

void ShortTransactions::commit() {
    if (!transaction_) return;
    session_ = nullptr;
    try {
        transaction_->commit();
    } catch (const SqliteError&) {
        // Rolled back already.
        transaction_.reset();
        throw;
    }
    transaction_.reset();
    committed_();
}

}  // namespace cw
