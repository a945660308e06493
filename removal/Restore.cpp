/*
 * Puts a removal backup's cookies back in place. restoreBackup refuses while a browser runs, opens
 * the backup, lists the stores with unrestored rows, and sets the progress total from those rows
 * and the unrestored files. It then restores each store in turn and the cookie files last. A row
 * must fit its store's present columns; it is inserted unless an equal row is already there,
 * retried with a fresh integer key when its old id is taken, and marked restored in the backup
 * only after the store's transaction commits. Restored flags and the in-place check let a stopped
 * restore run again without putting anything back twice.
 */
#include "removal/Restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "inventory/formats/StoreFormats.h"
#include "platform/UniqueHandle.h"
#include "removal/BackupFile.h"
#include "removal/CookieStore.h"
#include "removal/CountSentence.h"
#include "removal/ShortTransactions.h"

namespace cw {
namespace {

using SqliteValue = UniqueHandle<sqlite3_value, sqlite3_value_free>;

// A store of the backup with rows still to put back.
struct BackedUpStore {
    std::int64_t id = 0;
    StoreFormat format = StoreFormat::Chromium;
    std::string name;  // "Firefox (default)"
    std::string path;
    // The store's column names in their backed-up positions; each row's cells follow the same
    // order.
    std::vector<std::string> columns;
    // The store's rows still marked restored = 0; used for progress and in the sentences of a
    // refused store.
    std::int64_t pending = 0;
};

// Runs a query that yields one integer. A store of 0 binds nothing, for queries that take no ?1.
std::int64_t count(SqliteSession& db, std::string_view sql, std::int64_t store = 0) {
    std::int64_t value = 0;
    db.run(
        sql, [&](sqlite3_stmt* s) { return store ? sqlite3_bind_int64(s, 1, store) : SQLITE_OK; },
        [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); });
    return value;
}

// Only stores with at least one unrestored row are listed, in id order, so stores are restored in
// the order they were backed up.
std::vector<BackedUpStore> pendingStores(SqliteSession& db) {
    std::vector<BackedUpStore> stores;
    db.run(
        "SELECT id, format, browser, profile, path FROM stores WHERE id IN (SELECT store FROM rows WHERE restored = 0) "
        "ORDER BY id",
        {}, [&](sqlite3_stmt* s) {
            BackedUpStore store;
            store.id = sqlite3_column_int64(s, 0);
            // A format name the code does not know falls back to Chromium.
            store.format = storeFormatNamed(columnText(s, 1)).value_or(StoreFormat::Chromium);
            store.name = columnText(s, 2) + " (" + columnText(s, 3) + ")";
            store.path = columnText(s, 4);
            stores.push_back(std::move(store));
        });
    for (auto& store : stores) {
        db.run(
            "SELECT name FROM store_columns WHERE store = ?1 ORDER BY position",
            [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, store.id); },
            [&](sqlite3_stmt* s) { store.columns.push_back(columnText(s, 0)); });
        store.pending = count(db, "SELECT count(*) FROM rows WHERE store = ?1 AND restored = 0", store.id);
    }
    return stores;
}

// The values of a row of the backup, in the order of its store's columns.
std::vector<SqliteValue> rowValues(SqliteSession& db, std::int64_t row) {
    std::vector<SqliteValue> values;
    db.run(
        "SELECT value FROM cells WHERE row = ?1 ORDER BY position",
        [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, row); },
        [&](sqlite3_stmt* s) {
            // Each value is duplicated so that it outlives the statement's step. A null result
            // from the duplicate is treated as out of memory.
            values.emplace_back(sqlite3_value_dup(sqlite3_column_value(s, 0)));
            if (!values.back()) throw std::bad_alloc();
        });
    return values;
}

// The table name is pasted into the SQL; callers pass only "rows" or "files".
void markRestored(SqliteSession& db, std::string_view table, std::int64_t id) {
    db.run("UPDATE " + std::string(table) + " SET restored = 1 WHERE id = ?1",
           [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, id); });
}

// Marks many rows in one transaction of the backup; an empty list opens no transaction.
void markRestored(SqliteSession& db, std::string_view table, const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    SqliteTransaction transaction(db);
    for (const auto id : ids) markRestored(db, table, id);
    transaction.commit();
}

// A column's value in a row of the store's backup; null when the store has no such column.
sqlite3_value* valueOf(const BackedUpStore& store, const std::vector<SqliteValue>& values, std::string_view column) {
    const auto at = std::find(store.columns.begin(), store.columns.end(), column);
    // The column's index in store.columns picks the value at the same index. The caller has
    // already checked that the two have the same size.
    return at == store.columns.end() ? nullptr : values[static_cast<std::size_t>(at - store.columns.begin())].get();
}

std::optional<std::string> textOf(sqlite3_value* value) {
    // An absent column or a NULL value gives nothing. Any other value is read through the blob
    // accessor as its bytes, and a zero-length value, whose pointer is null, gives "".
    if (!value || sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string();
}

std::optional<std::int64_t> integerOf(sqlite3_value* value) {
    // Only a value stored as an integer counts; a text such as "5" gives nothing.
    if (!value || sqlite3_value_type(value) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_value_int64(value);
}

// The row's own number; none where it is no integer, which no record can name.
std::optional<std::int64_t> numberOf(const BackedUpStore& store, const std::vector<SqliteValue>& values) {
    return integerOf(valueOf(store, values, databaseFormatOf(store.format).recordColumns().number));
}

// Whether the backup holds every column of a row's key that the store has now. A browser update may
// have added one since (the store then fills it in), and a record without it would name the row
// only in part.
bool holdsWholeKey(const BackedUpStore& store, const std::vector<std::string>& current) {
    // A key column the current store lacks is ignored. A key column the store has now but the
    // backup lacks makes every row of this store unlistable.
    const auto key = databaseFormatOf(store.format).keyColumns();
    const auto has = [](const std::vector<std::string>& columns, std::string_view column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    return std::all_of(key.begin(), key.end(),
                       [&](std::string_view column) { return !has(current, column) || has(store.columns, column); });
}

// The row as the load reads it; none where a source column holds no integer, as the load skips
// such a row. A source column the backup does not hold was not in the store.
std::optional<RestoredRow> restoredRow(const BackedUpStore& store, const std::vector<SqliteValue>& values,
                                       std::int64_t number) {
    const auto& format = databaseFormatOf(store.format);
    const auto& columns = format.recordColumns();
    RestoredRow row{store.format,
                    store.path,
                    number,
                    textOf(valueOf(store, values, columns.host)),
                    textOf(valueOf(store, values, columns.name)),
                    textOf(valueOf(store, values, columns.path)),
                    textOf(valueOf(store, values, columns.partition))};
    // Source columns absent from the backup keep their default. One that is present but holds no
    // integer drops the whole row from the list, though it is still put back in the store.
    for (const auto& column : format.sourceColumns()) {
        sqlite3_value* value = valueOf(store, values, column.name);
        if (!value) continue;
        // Writes through the member pointer into the field of row.source that the column names.
        row.source.*column.value = integerOf(value);
        if (!(row.source.*column.value)) return std::nullopt;
    }
    return row;
}

// cookies(1) gives "1 cookie" and cookies(3) gives "3 cookies".
std::string cookies(std::int64_t n) { return std::to_string(n) + (n == 1 ? " cookie" : " cookies"); }

// Puts one store's rows back, in transactions of about transactionTime each; returns false when
// stopped on request.
bool restoreStore(SqliteSession& db, BackedUpStore& backedUp, const PhaseCallbacks& callbacks,
                  std::chrono::milliseconds transactionTime, std::int64_t& done, std::int64_t total,
                  RestoreReport& report) {
    std::error_code error;
    // Only an absolute path to a regular file reaches SQLite: never a link, a device or a "file:" name.
    if (!std::filesystem::path(backedUp.path).is_absolute() ||
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(backedUp.path, error))) {
        report.refused.push_back("The " + cookies(backedUp.pending) + " of " + backedUp.name +
                                 " were not restored: its cookie store \"" + backedUp.path + "\" is gone.");
        // The refused rows still count as done, so progress still reaches total.
        done += backedUp.pending;
        return true;
    }
    CookieStore store(backedUp.path);
    const auto& format = databaseFormatOf(backedUp.format);
    const auto table = format.cookieTable();
    const auto current = store.columns(table);
    // Every backed-up column must still exist; columns the store added since are allowed, and the
    // store fills them in. A backup with no columns counts as a changed form.
    const bool sameShape =
        !backedUp.columns.empty() &&
        std::all_of(backedUp.columns.begin(), backedUp.columns.end(), [&](const std::string& column) {
            return std::find(current.begin(), current.end(), column) != current.end();
        });
    if (!sameShape) {
        report.refused.push_back("The " + cookies(backedUp.pending) + " of " + backedUp.name +
                                 " were not restored: its cookie store has changed its form since the backup "
                                 "(the browser was updated).");
        done += backedUp.pending;
        return true;
    }
    const bool listable = holdsWholeKey(backedUp, current);
    // The store's integer key column, whose old value may now belong to another cookie.
    const auto rowidColumn = store.integerKeyColumn(table);
    // Equals end() when the store has no such column or the backup lacks it, and then no retry
    // with a fresh key is made.
    const auto rowidAt = rowidColumn ? std::find(backedUp.columns.begin(), backedUp.columns.end(), *rowidColumn)
                                     : backedUp.columns.end();

    // All the row ids are read before any store transaction opens.
    std::vector<std::int64_t> rows;
    db.run(
        "SELECT id FROM rows WHERE store = ?1 AND restored = 0 ORDER BY id",
        [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, backedUp.id); },
        [&](sqlite3_stmt* s) { rows.push_back(sqlite3_column_int64(s, 0)); });
    // What the open transaction put back or found in place: told, and marked restored in the
    // backup, once it is committed. A stop between the two commits leaves rows in the store that
    // the backup does not mark yet; the next restore finds them in place and marks them then.
    RestoreReport batch;
    std::vector<std::int64_t> back;
    // Runs at each commit of the store: it adds the batch to the report, then marks the batch's
    // rows restored in the backup.
    ShortTransactions transactions(transactionTime, [&] {
        report.restored += batch.restored;
        report.alreadyThere += batch.alreadyThere;
        report.taken += batch.taken;
        std::move(batch.rows.begin(), batch.rows.end(), std::back_inserter(report.rows));
        batch = {};
        markRestored(db, "rows", back);
        back.clear();
    });
    for (const auto row : rows) {
        if (callbacks.isCancelled()) {
            // Commits what is in hand first, so the rows already put back are counted and marked
            // before the stop.
            transactions.commit();
            return false;
        }
        transactions.enter(store.session());
        const auto values = rowValues(db, row);
        // Values are bound by position, so a row whose cell count differs from the store's column
        // count cannot be matched to its columns.
        if (values.size() != backedUp.columns.size()) throw std::runtime_error("The backup is damaged.");
        // Binds cell i to parameter i + 1, except the index fresh, which gets NULL so SQLite gives
        // the integer key a new value. With the key at position 0, ?1 is bound NULL.
        const auto bindAll = [&](std::optional<std::size_t> fresh) {
            return [&values, fresh](sqlite3_stmt* s) {
                for (std::size_t i = 0; i < values.size(); ++i) {
                    const int index = static_cast<int>(i + 1);
                    const int result =
                        fresh == i ? sqlite3_bind_null(s, index) : sqlite3_bind_value(s, index, values[i].get());
                    if (result != SQLITE_OK) return result;
                }
                return SQLITE_OK;
            };
        };
        bool inPlace = false;
        auto number = numberOf(backedUp, values);
        // An equal row already in the store counts as already there and is marked restored. This
        // is how a rerun after a stop between the two commits avoids a duplicate.
        if (store.holdsRow(table, backedUp.columns, bindAll(std::nullopt))) {
            ++batch.alreadyThere;
            inPlace = true;
        } else {
            auto result = store.insertRow(table, backedUp.columns, bindAll(std::nullopt));
            // An id given since to another cookie: the row takes a fresh one.
            if (result == CookieStore::Insert::IdTaken && rowidAt != backedUp.columns.end()) {
                result = store.insertRow(table, backedUp.columns,
                                         bindAll(static_cast<std::size_t>(rowidAt - backedUp.columns.begin())));
                // Where the fresh key is the row's number (Firefox's id), the record names the row by it.
                if (*rowidColumn == format.recordColumns().number) number = store.lastInsertedRowid();
            }
            // Any other result, a second IdTaken included, counts as taken and leaves the row
            // unmarked, so a later restore tries it again.
            inPlace = result == CookieStore::Insert::Done;
            ++(inPlace ? batch.restored : batch.taken);
        }
        if (inPlace) {
            back.push_back(row);
            // A row is listed only when it has an integer number and the backup holds its whole
            // key.
            if (number && listable) {
                if (auto restored = restoredRow(backedUp, values, *number)) batch.rows.push_back(std::move(*restored));
            }
        }
        callbacks.report(static_cast<std::size_t>(++done), static_cast<std::size_t>(total));
    }
    // Commits the last batch, which adds it to the report and marks it restored.
    transactions.commit();
    return true;
}

// Puts the cookie files back where no file stands; returns false when stopped on request.
bool restoreFiles(SqliteSession& db, const PhaseCallbacks& callbacks, std::int64_t& done, std::int64_t total,
                  RestoreReport& report) {
    struct File {
        std::int64_t id;
        std::string path;
        std::int64_t cookies;
    };
    std::vector<File> files;
    db.run("SELECT id, path, cookies FROM files WHERE restored = 0 ORDER BY id", {}, [&](sqlite3_stmt* s) {
        files.push_back({sqlite3_column_int64(s, 0), columnText(s, 1), sqlite3_column_int64(s, 2)});
    });
    for (const auto& file : files) {
        if (callbacks.isCancelled()) return false;
        std::string content;
        db.run(
            "SELECT content FROM files WHERE id = ?1",
            [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, file.id); },
            [&](sqlite3_stmt* s) { content = columnText(s, 0); });
        // O_CREAT with O_EXCL fails on any existing path, and O_NOFOLLOW refuses a link as the
        // last part of the path, so no file that stands is overwritten. The new file is readable
        // by its owner only.
        const int fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            // The file's cookies count as taken, and its backup entry stays unrestored so a later
            // restore tries again.
            report.taken += file.cookies;
        } else if (fd < 0) {
            report.refused.push_back("The cookie file \"" + file.path + "\" was not restored: it cannot be created.");
        } else {
            // A single write call; a short write counts as a failure.
            const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
            const bool closed = ::close(fd) == 0;
            if (written && closed) {
                report.restored += file.cookies;
                // Each file is marked on its own, right after it is written.
                markRestored(db, "files", file.id);
            } else {
                ::unlink(file.path.c_str());
                report.refused.push_back("The cookie file \"" + file.path +
                                         "\" was not restored: it cannot be written.");
            }
        }
        callbacks.report(static_cast<std::size_t>(++done), static_cast<std::size_t>(total));
    }
    return true;
}

}  // namespace

RestoreReport restoreBackup(const std::string& backupPath, const std::function<bool()>& browsersClosed,
                            const PhaseCallbacks& callbacks, std::chrono::milliseconds transactionTime) {
    RestoreReport report;
    // Checked before the backup is opened; the report then says only that browsers are running.
    if (!browsersClosed()) {
        report.browsersRunning = true;
        return report;
    }
    std::optional<BackupFile> backup;
    try {
        backup.emplace(BackupFile::open(backupPath, true));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("The backup cannot be read: " + std::string(error.what()));
    }
    auto& db = backup->db();
    auto stores = pendingStores(db);
    // One step for each unrestored file plus each pending row: two stores with 5 and 3 rows and
    // one file give 9.
    std::int64_t total = count(db, "SELECT count(*) FROM files WHERE restored = 0");
    for (const auto& store : stores) total += store.pending;
    std::int64_t done = 0;
    for (auto& store : stores) {
        try {
            if (!restoreStore(db, store, callbacks, transactionTime, done, total, report)) {
                report.cancelled = true;
                return report;
            }
        } catch (const SqliteError& error) {
            report.refused.push_back("The cookies of " + store.name + " were not all restored: " + error.what() + ".");
        }
    }
    // Files are restored after all stores, even when a store failed.
    report.cancelled = !restoreFiles(db, callbacks, done, total, report);
    return report;
}

std::string restoreSummary(const RestoreReport& report) {
    // With restored 1 the text begins "Restored 1 cookie."; each refused sentence is then added
    // after a space.
    std::string text =
        "Restored " + cookies(report.restored) + "." +
        countSentence(report.alreadyThere, " was in its store already.", " were in their stores already.") +
        countSentence(report.taken, " was left: another cookie with the same name has taken its place.",
                      " were left: other cookies with the same names have taken their places.");
    for (const auto& sentence : report.refused) text += " " + sentence;
    if (report.cancelled) text += " The restore was stopped; the rest can be restored later.";
    return text;
}

}  // namespace cw
