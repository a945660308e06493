#include "removal/SqliteSession.h"

namespace cw {
namespace {

std::string errorText(int code, const std::string& message) {
    return "SQLite Error " + std::to_string(code) + " - " + message;
}

// Enough for the few statements a removal or restore runs over and over; past it the idle ones are
// dropped, as a session that runs ever new texts would otherwise keep them all.
constexpr std::size_t kCachedStatements = 32;

// Leaves a statement ready for its next run, whatever became of this one.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

SqliteSession::SqliteSession(const std::string& utf8Path, int flags) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(utf8Path.c_str(), &db, flags, nullptr);
    db_.reset(db);
    if (result != SQLITE_OK) openError_ = errorText(result, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
}

SqliteSession::SqliteSession(SqliteConnection connection) : db_(std::move(connection)) {}

SqliteSession::SqliteSession(std::string openError) : openError_(std::move(openError)) {}

void SqliteSession::fail(int code) {
    if (!db_) throw SqliteError(errorText(code, sqlite3_errstr(code)));
    throw SqliteError(errorText(code, sqlite3_errmsg(db_.get())));
}

sqlite3_stmt* SqliteSession::prepared(std::string_view sql, SqliteStatement& uncached) {
    const auto cached = statements_.find(sql);
    if (cached != statements_.end() && !sqlite3_stmt_busy(cached->second.get())) return cached->second.get();
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    uncached.reset(raw);
    if (result != SQLITE_OK) fail(result);
    if (cached != statements_.end()) return uncached.get();
    // Those running (a row visitor's caller's) stay.
    if (statements_.size() >= kCachedStatements)
        std::erase_if(statements_, [](const auto& entry) { return !sqlite3_stmt_busy(entry.second.get()); });
    return statements_.emplace(std::string(sql), std::move(uncached)).first->second.get();
}

int SqliteSession::run(std::string_view sql, const StatementBinder& bind, const RowVisitor& row,
                       const std::function<bool(int)>& tolerated) {
    if (!openError_.empty()) throw SqliteError(openError_);
    SqliteStatement uncached;
    sqlite3_stmt* statement = prepared(sql, uncached);
    const StatementReset reset(statement);
    int result = bind ? bind(statement) : SQLITE_OK;
    if (result != SQLITE_OK) fail(result);
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (row) row(statement);
    }
    if (result == SQLITE_DONE) return result;
    const int extended = sqlite3_extended_errcode(db_.get());
    if (!tolerated || !tolerated(extended)) fail(result);
    return extended;
}

SqliteTransaction::SqliteTransaction(SqliteSession& session) : session_(session) { session_.run("BEGIN"); }

SqliteTransaction::~SqliteTransaction() {
    if (open_) rollBack();
}

void SqliteTransaction::commit() {
    try {
        session_.run("COMMIT");
    } catch (const SqliteError&) {
        // A commit refused (a reader holds the database) leaves the transaction open.
        rollBack();
        throw;
    }
    open_ = false;
}

void SqliteTransaction::rollBack() noexcept {
    open_ = false;
    // Some failures roll the transaction back by themselves already.
    if (sqlite3_get_autocommit(session_.handle())) return;
    try {
        session_.run("ROLLBACK");
    } catch (const SqliteError&) {
        // The engine rolls back what it cannot end when the connection closes.
    }
}

int SqliteSession::changes() const { return sqlite3_changes(db_.get()); }

std::int64_t SqliteSession::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_.get()); }

std::string quotedIdentifier(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) {
        if (c == '"') text += '"';
        text += c;
    }
    return text + '"';
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

}  // namespace cw
