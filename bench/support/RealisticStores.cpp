/*
 * Builds a Firefox store and a Chrome store from a single sequence of cookie shapes, indexed 0 to
 * cookies−1. The first half goes to Firefox and the rest to Chrome. shapeOf derives each cookie's
 * host, name, path and flags from its index and a generator. insertCookies seeds that generator
 * from the first index of its range, so a given count yields the same rows on every build.
 * realisticStores caches a finished pair under a folder named by the count, building it in a
 * ".partial" folder that is renamed when complete. addRealisticStores then registers both stores
 * with a CookieTable.
 */
#include "RealisticStores.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string_view>

#include "support/BrowserStores.h"

namespace cw::bench {
namespace {

namespace fs = std::filesystem;

// With domains = cookies / 5, a count that is not a multiple of five gives the last indices k = 5
// or more. The k % kCookiesPerDomain tests below wrap those back: cookies 12 gives domains 2, and
// i 11 gives k 5, which wraps to 0.
constexpr std::size_t kCookiesPerDomain = 5;
// Microseconds between 1601-01-01, where Chrome counts from, and 1970-01-01.
constexpr std::int64_t kChromeEpochOffsetUs = 11644473600LL * 1000000;
// A fixed instant is used instead of the clock, so generated times do not depend on when the
// stores are built.
constexpr std::int64_t kNowUs = 1718000000LL * 1000000;
// A 365-day year, with no leap days.
constexpr std::int64_t kYearUs = 365LL * 24 * 3600 * 1000000;

constexpr std::array<std::string_view, 16> kNames = {"_ga",
                                                     "_gid",
                                                     "__Secure-3PSID",
                                                     "session_id",
                                                     "NID",
                                                     "IDE",
                                                     "_fbp",
                                                     "__cf_bm",
                                                     "_gcl_au",
                                                     "OptanonConsent",
                                                     "cookie_consent_level",
                                                     "ANID",
                                                     "csrftoken",
                                                     "_uetvid",
                                                     "__Host-GAPS",
                                                     "personalization_id"};
constexpr std::array<std::string_view, 5> kDomainWords = {"tracker-", "metrics-", "adserve-", "cdnedge-", "beacons-"};
constexpr std::array<std::string_view, 4> kLongPaths = {"/account/settings", "/wp-admin", "/api/v2/session",
                                                        "/shop/checkout"};
constexpr std::string_view kPartitioned = "^partitionKey=%28https%2Cexample.com%29";
// Holds 64 characters, so random() % size gives each one equally often.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

// What one cookie of the whole set looks like. Cookie i belongs to domain i % domains, so a
// domain's five cookies lie a fifth of the set apart, and the k-th of them (k = i / domains)
// takes a name the domain's other cookies do not have. One cookie in seven has a longer path.
struct CookieShape {
    std::string host;
    std::string name;
    std::string path;
    std::int64_t createdUs = 0;  // since 1970
    std::int64_t expiresUs = 0;
    std::int64_t accessedUs = 0;
    bool secure = false;
    bool httpOnly = false;
    int sameSite = 0;  // 0 none, 1 lax, 2 strict
    bool partitioned = false;
};

CookieShape shapeOf(std::size_t i, std::size_t domains, std::mt19937_64& random) {
    const std::size_t domain = i % domains;
    const std::size_t k = i / domains;
    char number[24];
    // Zero-pads the domain number to six digits, so with an eight-character word and ".example"
    // the host is 22 characters before any dot. For example, domain 42 gives "000042" and, since
    // 42 % 5 is 2, the host ".adserve-000042.example".
    std::snprintf(number, sizeof number, "%06zu", domain);
    CookieShape shape;
    // Most cookies are set for the domain and its subdomains, written with a leading dot.
    shape.host = std::string(k % kCookiesPerDomain == 4 ? "" : ".") + std::string(kDomainWords[domain % 5]) + number +
                 ".example";
    // Within one domain, k runs over at most five consecutive values, and fewer than 16 names
    // exist, so a domain's cookies have distinct names. For example, domain 3 takes names 3
    // through 7.
    shape.name = kNames[(k + domain) % kNames.size()];
    // For example, i 10 gives 10 % 7 = 3, and 10 / 7 % 4 = 1 picks "/wp-admin".
    shape.path = i % 7 == 3 ? std::string(kLongPaths[i / 7 % kLongPaths.size()]) : "/";
    // Each index moves 997 µs earlier, and the jitter stays below 997. Creation times therefore
    // strictly decrease as i grows, and no two cookies share one.
    shape.createdUs = kNowUs - static_cast<std::int64_t>(i) * 997 - static_cast<std::int64_t>(random() % 997);
    // Access falls within 30 days after creation.
    shape.accessedUs = shape.createdUs + static_cast<std::int64_t>(random() % (30LL * 24 * 3600 * 1000000));
    // Expiry falls between one and two years after creation.
    shape.expiresUs = shape.createdUs + kYearUs + static_cast<std::int64_t>(random() % kYearUs);
    shape.secure = random() % 4 != 0;
    shape.httpOnly = random() % 3 == 0;
    shape.sameSite = static_cast<int>(random() % 3);
    // Only domains that are multiples of ten have a partitioned cookie, and only their k % 5 == 2
    // cookie.
    shape.partitioned = k % kCookiesPerDomain == 2 && domain % 10 == 0;
    return shape;
}

std::string randomText(std::size_t length, std::mt19937_64& random) {
    std::string text(length, ' ');
    for (auto& c : text) c = kAlphabet[random() % kAlphabet.size()];
    return text;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because the callers pass
    // temporaries such as randomText results that die before sqlite3_step runs.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs one prepared INSERT per cookie of [first, last) inside one transaction.
template <typename Bind>
void insertCookies(const std::string& path, const char* sql, std::size_t first, std::size_t last, std::size_t domains,
                   Bind bind) {
    cw::test::SqliteFile store(path);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(store.handle(), sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(store.handle()));
    const SqliteStatement insert(raw);
    // Firefox seeds with 0 and Chrome with the Firefox count, so each store is reproducible on its
    // own.
    std::mt19937_64 random(first);
    // All rows go into one transaction, so SQLite does not commit each insert separately.
    store.exec("BEGIN");
    for (std::size_t i = first; i < last; ++i) {
        // The lambda receives the row number within this store, counted from zero, along with the
        // shape of the cookie's index in the whole set.
        bind(insert.get(), i - first, shapeOf(i, domains, random), random);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(store.handle()));
        // Reset makes the statement ready to step again; the next row's binds replace the old
        // values.
        sqlite3_reset(insert.get());
    }
    store.exec("COMMIT");
}

void makeFirefoxStore(const std::string& path, std::size_t first, std::size_t last, std::size_t domains) {
    cw::test::createFirefoxStore(path, {});
    insertCookies(path,
                  "INSERT INTO moz_cookies (id, originAttributes, name, value, host, path, expiry, lastAccessed, "
                  "creationTime, isSecure, isHttpOnly, inBrowserElement, sameSite, rawSameSite, schemeMap, "
                  "isPartitionedAttributeSet) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, 0, ?12, ?12, "
                  "?13, ?14)",
                  first, last, domains,
                  [](sqlite3_stmt* insert, std::size_t row, const CookieShape& c, std::mt19937_64& random) {
                      // Firefox ids start at 1 in each store.
                      sqlite3_bind_int64(insert, 1, static_cast<std::int64_t>(row) + 1);
                      // An unpartitioned cookie gets an empty originAttributes.
                      bindText(insert, 2, c.partitioned ? kPartitioned : "");
                      bindText(insert, 3, c.name);
                      // The value is 30 to 100 characters long, because random() % 71 adds 0 to
                      // 70.
                      bindText(insert, 4, randomText(30 + random() % 71, random));
                      bindText(insert, 5, c.host);
                      bindText(insert, 6, c.path);
                      // Expiry is stored in seconds here, while the access and creation times stay
                      // in microseconds.
                      sqlite3_bind_int64(insert, 7, c.expiresUs / 1000000);
                      sqlite3_bind_int64(insert, 8, c.accessedUs);
                      sqlite3_bind_int64(insert, 9, c.createdUs);
                      sqlite3_bind_int(insert, 10, c.secure);
                      sqlite3_bind_int(insert, 11, c.httpOnly);
                      // ?12 appears twice in the SQL, so this one bind fills both sameSite and
                      // rawSameSite.
                      sqlite3_bind_int(insert, 12, c.sameSite);
                      sqlite3_bind_int(insert, 13, c.secure ? 2 : 1);
                      sqlite3_bind_int(insert, 14, c.partitioned);
                  });
}

void makeChromeStore(const std::string& path, std::size_t first, std::size_t last, std::size_t domains) {
    cw::test::createChromeStore(path, {});
    insertCookies(
        path,
        "INSERT INTO cookies (creation_utc, host_key, top_frame_site_key, name, value, encrypted_value, "
        "path, expires_utc, is_secure, is_httponly, last_access_utc, has_expires, is_persistent, "
        "priority, samesite, source_scheme, source_port, last_update_utc, source_type, "
        "has_cross_site_ancestor) VALUES (?1, ?2, ?3, ?4, '', ?5, ?6, ?7, ?8, ?9, ?10, 1, 1, 1, ?11, "
        "?12, ?13, ?14, ?15, ?16)",
        first, last, domains, [](sqlite3_stmt* insert, std::size_t, const CookieShape& c, std::mt19937_64& random) {
            // The value starts with "v10" and is padded with random bytes to 50 bytes.
            std::string encrypted = "v10";
            while (encrypted.size() < 50) encrypted += static_cast<char>(random() & 0xff);
            // Chrome counts from 1601, so every time column adds the offset to the 1970-based
            // shape times.
            sqlite3_bind_int64(insert, 1, c.createdUs + kChromeEpochOffsetUs);
            bindText(insert, 2, c.host);
            bindText(insert, 3, c.partitioned ? "https://example.com" : "");
            bindText(insert, 4, c.name);
            sqlite3_bind_blob(insert, 5, encrypted.data(), static_cast<int>(encrypted.size()), SQLITE_TRANSIENT);
            bindText(insert, 6, c.path);
            sqlite3_bind_int64(insert, 7, c.expiresUs + kChromeEpochOffsetUs);
            sqlite3_bind_int(insert, 8, c.secure);
            sqlite3_bind_int(insert, 9, c.httpOnly);
            sqlite3_bind_int64(insert, 10, c.accessedUs + kChromeEpochOffsetUs);
            sqlite3_bind_int(insert, 11, c.sameSite);
            sqlite3_bind_int(insert, 12, c.secure ? 2 : 1);
            // The source port follows secure, giving 443 or 80, just as the source scheme does.
            sqlite3_bind_int(insert, 13, c.secure ? 443 : 80);
            sqlite3_bind_int64(insert, 14, c.accessedUs + kChromeEpochOffsetUs);
            sqlite3_bind_int(insert, 15, c.partitioned ? 1 : 0);
            sqlite3_bind_int(insert, 16, c.partitioned ? 1 : 0);
        });
}

}  // namespace

RealisticStores realisticStores(const fs::path& folder, std::size_t cookies) {
    const fs::path done = folder / ("stores-" + std::to_string(cookies));
    RealisticStores stores{(done / "firefox" / "cookies.sqlite").string(), (done / "chrome" / "Cookies").string(),
                           cookies / 2, cookies - cookies / 2};
    // A finished folder only appears through the rename below, so its existence means the set is
    // complete.
    if (fs::exists(done)) return stores;

    // Made beside the final folder and renamed into place, so only a finished set is ever found.
    const fs::path partial = folder / ("stores-" + std::to_string(cookies) + ".partial");
    // Clears whatever an interrupted build left behind before starting over.
    fs::remove_all(partial);
    fs::create_directories(partial / "firefox");
    fs::create_directories(partial / "chrome");
    // Keeps at least one domain, so i % domains never divides by zero when cookies is below five.
    const std::size_t domains = std::max<std::size_t>(1, cookies / kCookiesPerDomain);
    makeFirefoxStore((partial / "firefox" / "cookies.sqlite").string(), 0, stores.firefoxCookies, domains);
    // Chrome continues the indices where Firefox stopped, so the two stores share domains but not
    // cookies. With 10 cookies and 2 domains, domain 0 holds indices 0, 2 and 4 in Firefox, and 6
    // and 8 in Chrome.
    makeChromeStore((partial / "chrome" / "Cookies").string(), stores.firefoxCookies, cookies, domains);
    fs::rename(partial, done);
    return stores;
}

void addRealisticStores(CookieTable& table, const RealisticStores& stores) {
    table.addStore(StoreLocation{StoreFormat::Firefox, "Firefox", "default", stores.firefox});
    table.addStore(StoreLocation{StoreFormat::Chromium, "Chrome", "Default", stores.chrome});
}

}  // namespace cw::bench
