#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace cw::test {

// A test's own connection to a SQLite file: run statements, read rows back as text.
class SqliteFile {
public:
    explicit SqliteFile(const std::string& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    void Exec(const std::string& sql);
    // Every row of the query, its columns joined by '|'; NULL reads as "NULL".
    std::vector<std::string> Rows(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

// A Chrome "Cookies" database with the current schema: creation_utc is not unique, the unique
// index is on host_key, top_frame_site_key, has_cross_site_ancestor, name, path, source_scheme
// and source_port.
void CreateChromeStore(const std::string& path);
void AddChromeCookie(SqliteFile& store, std::int64_t creationUtc, const std::string& hostKey, const std::string& name,
                     const std::string& path);

// A Firefox "cookies.sqlite" database with the current schema, in WAL mode.
void CreateFirefoxStore(const std::string& path);
void AddFirefoxCookie(SqliteFile& store, std::int64_t id, const std::string& host, const std::string& name,
                      const std::string& path);

// The result of PRAGMA integrity_check, "ok" for a sound database.
std::string IntegrityCheck(const std::string& path);

}  // namespace cw::test
