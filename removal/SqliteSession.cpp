#include "removal/SqliteSession.h"

namespace cw {
namespace {

std::string errorText(int code, const std::string& message) {
    return "SQLite Error " + std::to_string(code) + " - " + message;
}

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

int SqliteSession::run(std::string_view sql, const StatementBinder& bind, const RowVisitor& row,
                       const std::function<bool(int)>& tolerated) {
    if (!openError_.empty()) throw SqliteError(openError_);
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    SqliteStatement statement(raw);
    if (result != SQLITE_OK) fail(result);
    if (bind) result = bind(statement.get());
    if (result != SQLITE_OK) fail(result);
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (row) row(statement.get());
    }
    if (result == SQLITE_DONE) return result;
    const int extended = sqlite3_extended_errcode(db_.get());
    if (!tolerated || !tolerated(extended)) fail(result);
    return extended;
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
