#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inventory/StoreKey.h"
#include "inventory/StoreLocation.h"

namespace cw {

// What the reputation service said of a cookie's domain; the values are the service's codes.
enum class Severity : std::int8_t { NotAnalysed = -1, Unknown = 0, Safe = 1, Tracking = 2 };

// Sizes of the shown text fields, in bytes: the grid's columns were laid out for them.
struct FieldSize {
    static constexpr std::size_t id = 255;
    static constexpr std::size_t name = 20;
    static constexpr std::size_t domain = 100;
    static constexpr std::size_t path = 50;
    static constexpr std::size_t information = 20;
};

// Names one of the table's stores by its place in the table's store list.
using StoreIndex = std::uint32_t;

// One cookie: the texts shown (cut to their field sizes), its verdict, and the exact key of its
// row or file and the store that holds the row, which removal goes back to.
struct CookieRecord {
    std::string id;  // the key as text: the IE file path, the Chrome creation time or the Firefox id
    std::string name;
    std::string domain;
    std::string path;
    Severity severity = Severity::NotAnalysed;
    std::string information;
    StoreKey key;
    StoreIndex store = 0;  // the table's store holding a Chrome or Firefox row; unused for a file

    Browser browser() const { return browserOf(key); }
};

// Names one record of a table for as long as the table lives, removed or not.
using RecordId = std::uint32_t;

// The in-memory cookie table. Each user has its own way in: the grid a view of one browser's
// records (optionally ordered by severity), the analysis the records of one domain, the removal
// the tracking records; none of them moves anything another one depends on.
class CookieTable {
public:
    // Adds a browser profile's cookie database to the stores whose rows the table may hold.
    StoreIndex addStore(StoreLocation store);
    const std::vector<StoreLocation>& stores() const { return stores_; }
    // The store of a Chrome or Firefox record; null for an Internet Explorer one, and for one that
    // names no store of its format.
    const StoreLocation* storeOf(const CookieRecord& record) const;

    // Appends a record; its text fields are cut to their sizes.
    RecordId append(CookieRecord record);

    const CookieRecord& record(RecordId id) const { return records_[id]; }
    void setVerdict(RecordId id, Severity severity, std::string_view text);
    // The record leaves every view; its id stays unused.
    void remove(RecordId id);

    // The live records in the order appended.
    std::vector<RecordId> allRecords() const;
    // The live records whose domain equals domain exactly, letter case included.
    std::vector<RecordId> recordsOfDomain(std::string_view domain);
    // The live tracking records in the order appended.
    std::vector<RecordId> trackingRecords() const;

    // The grid's view: every live record until a browser is chosen, then that browser's records.
    void showBrowser(Browser browser);
    std::optional<Browser> shownBrowser() const { return shownBrowser_; }
    // Orders the grid's view by severity, tracking first; equal ones keep the order appended.
    void sortBySeverity();
    bool isSortedBySeverity() const { return sortedBySeverity_; }
    std::size_t shownCount();
    const CookieRecord& shownRecord(std::size_t position);

private:
    // A record's codes and liveness, kept beside the records so that switching the grid's view
    // reads a few bytes per record instead of the whole record.
    struct SlotCodes {
        Browser browser;
        Severity severity;
        bool alive;
    };

    bool isShown(RecordId id) const;
    // The live records for which keep(id) holds, in the order appended.
    template <typename Keep>
    std::vector<RecordId> liveRecordsWhere(Keep keep) const;
    void ensureShown();

    std::vector<StoreLocation> stores_;
    // A deque, so that growing never moves the records a caller holds a reference to.
    std::deque<CookieRecord> records_;
    std::vector<SlotCodes> codes_;
    // Records by domain for the analysis; built when first needed, so that loading stays cheap.
    std::unordered_map<std::string, std::vector<RecordId>> byDomain_;
    bool domainIndexBuilt_ = false;

    std::optional<Browser> shownBrowser_;
    bool sortedBySeverity_ = false;
    std::vector<RecordId> shown_;
    bool shownValid_ = false;
};

}  // namespace cw
