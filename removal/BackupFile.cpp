/*
 * Creates and opens the SQLite databases that hold removed cookies, named removal- plus a UTC
 * stamp of year, month, day, hour, minute and second plus .sqlite, with -N added when that
 * second's name is taken. create makes the private folder, claims a fresh name, sets the
 * application id and format version, then begins a transaction that lays down the schema and the
 * creation time; no COMMIT is run here. open accepts only a database carrying the same application
 * id. The name helpers turn file names into ids and creation times and back.
 */
#include "removal/BackupFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform/DownloadFolder.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

namespace cw {
namespace {

// Marks a database as a backup of this program ("CwBk").
constexpr std::int64_t kApplicationId = 0x4377426B;
// Stored as user_version, it records the layout written by kSchema.
constexpr std::int64_t kFormatVersion = 1;

// stores describes each browser store cookies came from, store_columns its column names by
// position, rows one removed row each with its restored flag, cells that row's values by position,
// and files whole copied files with their cookie counts.
constexpr const char* kSchema[] = {
    "CREATE TABLE run(created INTEGER NOT NULL)",
    "CREATE TABLE stores(id INTEGER PRIMARY KEY, format TEXT NOT NULL, browser TEXT NOT NULL, profile TEXT NOT NULL, "
    "path TEXT NOT NULL, device INTEGER, inode INTEGER, user_version INTEGER NOT NULL)",
    "CREATE TABLE store_columns(store INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, "
    "PRIMARY KEY (store, position)) WITHOUT ROWID",
    "CREATE TABLE rows(id INTEGER PRIMARY KEY, store INTEGER NOT NULL, restored INTEGER NOT NULL DEFAULT 0)",
    // No declared type: each value keeps the type and bytes it had in its store.
    "CREATE TABLE cells(row INTEGER NOT NULL, position INTEGER NOT NULL, value, PRIMARY KEY (row, position)) "
    "WITHOUT ROWID",
    "CREATE TABLE files(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, content BLOB NOT NULL, "
    "cookies INTEGER NOT NULL, restored INTEGER NOT NULL DEFAULT 0)",
};

constexpr std::string_view kPrefix = "removal-";
constexpr std::string_view kSuffix = ".sqlite";

// The stamp is in UTC; attempt 0 adds nothing, attempt 2 adds "-2" before ".sqlite".
std::string fileNameAt(std::int64_t seconds, int attempt) {
    const std::time_t time = seconds;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = std::string(kPrefix) + stamp;
    if (attempt > 0) name += "-" + std::to_string(attempt);
    return name + std::string(kSuffix);
}

std::runtime_error cannotWrite(const std::string& reason) {
    return std::runtime_error("The backup of the cookies cannot be written: " + reason);
}

}  // namespace

std::string defaultBackupFolder() { return joinPath(userDataHome(), {"crumbwarden", "backups"}); }

bool isBackupFileName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // At least 15 characters, all digits or dashes, so names carrying a "-N" suffix pass too;
    // whether the digits form a real time is left to createdSecondsOfName.
    return name.size() >= 15 && name.find_first_not_of("0123456789-") == std::string_view::npos;
}

std::string backupIdOf(std::string_view fileName) {
    // Expects a name that has the prefix and suffix, as isBackupFileName checks.
    return std::string(fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size()));
}

std::optional<std::int64_t> createdSecondsOfName(std::string_view fileName) {
    if (!isBackupFileName(fileName)) return std::nullopt;
    // The first 15 characters are the stamp, and strptime must consume all of them; timegm reads
    // them as UTC, matching gmtime_r in fileNameAt.
    const std::string stamp(fileName.substr(kPrefix.size(), 15));
    std::tm utc{};
    const char* end = strptime(stamp.c_str(), "%Y%m%d-%H%M%S", &utc);
    if (end == nullptr || *end != '\0') return std::nullopt;
    return static_cast<std::int64_t>(timegm(&utc));
}

std::string backupFileNameOf(std::string_view id) {
    // The reverse of backupIdOf: an id gives the file name it came from.
    return std::string(kPrefix) + std::string(id) + std::string(kSuffix);
}

BackupFile::BackupFile(std::string path, int flags)
    : path_(std::move(path)), db_(std::make_unique<SqliteSession>(path_, flags)) {}

BackupFile BackupFile::create(const std::string& folder, std::int64_t createdSeconds) {
    makePrivateFolder(folder, "The backup of the cookies cannot be written");
    std::string path;
    // Names are tried with attempts 0 to 99; an error other than an existing name, or the
    // hundredth name being taken too, is raised.
    for (int attempt = 0;; ++attempt) {
        path = joinPath(folder, fileNameAt(createdSeconds, attempt));
        // O_EXCL with O_NOFOLLOW claims only a name at which nothing stands, neither a file nor a
        // link.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        if (errno != EEXIST || attempt == 99)
            throw cannotWrite("cannot create the file \"" + path + "\" (" + std::strerror(errno) + ").");
    }
    // The empty file becomes a database at its first statement.
    BackupFile backup(path, SQLITE_OPEN_READWRITE);
    try {
        auto& db = backup.db();
        db.run("PRAGMA application_id = " + std::to_string(kApplicationId));
        db.run("PRAGMA user_version = " + std::to_string(kFormatVersion));
        db.run("BEGIN");
        for (const char* statement : kSchema) db.run(statement);
        db.run("INSERT INTO run(created) VALUES (?1)",
               [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, createdSeconds); });
    } catch (const SqliteError& error) {
        // The session is closed before the file is unlinked.
        backup.db_.reset();
        unlink(path.c_str());
        throw cannotWrite(std::string(error.what()) + ".");
    }
    // The backup comes back with its transaction still open.
    return backup;
}

BackupFile BackupFile::open(const std::string& path, bool writable) {
    BackupFile backup(path, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    std::int64_t applicationId = 0;
    backup.db().run("PRAGMA application_id", {}, [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int64(s, 0); });
    // A database without an application id reads 0, so it is refused as well.
    if (applicationId != kApplicationId) throw std::runtime_error("\"" + path + "\" is no backup of Crumbwarden.");
    return backup;
}

std::int64_t BackupFile::createdSeconds() {
    std::int64_t created = 0;
    // An empty run table leaves the result at 0.
    db_->run("SELECT created FROM run", {}, [&](sqlite3_stmt* s) { created = sqlite3_column_int64(s, 0); });
    return created;
}

}  // namespace cw
