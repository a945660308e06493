#include "inventory/SqliteConnection.h"

#include "platform/FileIdentity.h"

namespace cw {

SqliteOpenResult openSqliteDatabase(const std::string& utf8Path) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open(utf8Path.c_str(), &raw);
    SqliteOpenResult result;
    result.connection.reset(raw);
    result.failed = code != SQLITE_OK;
    return result;
}

StoreConnection openStore(const std::string& path, StoreAccess access) {
    StoreConnection store;
    store.path = canonicalPath(path);
    const auto before = store.path.empty() ? std::nullopt : regularFileIdentity(store.path);
    if (!before) {
        if (store.path.empty()) store.path = path;
        // What SQLite says of a file it cannot open.
        store.status = StoreOpenStatus::NotAFile;
        store.code = SQLITE_CANTOPEN;
        return store;
    }
    if (access == StoreAccess::Write && before->links > 1) {
        store.status = StoreOpenStatus::Shared;
        return store;
    }
    // Never created; a reading connection never leaves its thread, so it needs no mutex around
    // each of its many column reads.
    const int flags = access == StoreAccess::Read ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_READWRITE;
    sqlite3* raw = nullptr;
    store.code = sqlite3_open_v2(store.path.c_str(), &raw, flags, nullptr);
    SqliteConnection connection(raw);
    if (store.code != SQLITE_OK) return store;
    const auto after = regularFileIdentity(store.path);
    if (!after || !after->sameFile(*before) || (access == StoreAccess::Write && after->links > 1)) {
        store.status = StoreOpenStatus::Replaced;
        return store;
    }
    store.connection = std::move(connection);
    store.status = StoreOpenStatus::Opened;
    return store;
}

std::string storeOpenError(const StoreConnection& store) {
    const std::string quoted = "\"" + store.path + "\"";
    switch (store.status) {
        case StoreOpenStatus::Opened:
            return {};
        case StoreOpenStatus::Shared:
            return "The cookie store " + quoted + " has more than one name (a hard link), so it is only read.";
        case StoreOpenStatus::Replaced:
            return "The cookie store " + quoted + " was replaced while it was being opened.";
        case StoreOpenStatus::NotAFile:
        case StoreOpenStatus::Refused:
            break;
    }
    return "SQLite Error " + std::to_string(store.code) + " - " + sqlite3_errstr(store.code);
}

}  // namespace cw
