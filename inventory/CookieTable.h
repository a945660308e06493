#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inventory/ByteArena.h"
#include "inventory/ChunkedArray.h"
#include "inventory/DomainList.h"
#include "inventory/StoreKey.h"
#include "inventory/StoreLocation.h"
#include "inventory/StringPool.h"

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

// The order of a view: as appended, or by severity (tracking first, equal ones as appended).
enum class ViewOrder : std::uint8_t { Appended, BySeverity };

// A text the grid shows of a record, cut to its field.
enum class ShownField : std::uint8_t { Id, Name, Domain, Path, Information };

// Names one of the table's stores by its place in the table's store list.
using StoreIndex = std::uint32_t;

// A cookie as its reader found it. The bytes stay the reader's; the table copies what it keeps.
// For a Chrome or Firefox row, host, name, path and partition are the row's columns, every byte as
// stored (nullopt for NULL), and with the number (and a Chrome row's source columns) they make the
// row's key. For an Internet Explorer entry they are the entry's texts and the key is the file.
struct CookieSource {
    Browser browser = Browser::InternetExplorer;
    std::int64_t number = 0;  // Chrome creation_utc, Firefox id
    std::optional<std::string_view> host;
    std::optional<std::string_view> name;
    std::optional<std::string_view> path;
    // Firefox originAttributes, Chrome top_frame_site_key; nullopt where a Chrome store has no such column.
    std::optional<std::string_view> partition;
    std::string_view file;  // the Internet Explorer cookie file's whole path
    StoreIndex store = 0;   // the table's store holding a Chrome or Firefox row
    ChromeSourceColumns source{};  // a Chrome row's; none for any other
};

// One cookie as its users see it: the texts shown (cut to their field sizes), its verdict, and the
// exact key of its row or file and the store that holds the row, which removal goes back to.
struct CookieRecord {
    std::string id;  // the key as text: the IE file path, the Chrome creation time or the Firefox id
    std::string name;
    std::string domain;
    std::string path;
    Severity severity = Severity::NotAnalysed;
    std::string information;
    std::string reason;  // why the verdict was given, where the analysis said; empty otherwise
    StoreKey key;
    StoreIndex store = 0;  // the table's store holding a Chrome or Firefox row; unused for a file
    bool kept = false;     // its site is one the user keeps: it is never removed

    Browser browser() const { return browserOf(key); }
};

// Names one record of a table for as long as the table lives, removed or not.
using RecordId = std::uint32_t;

// The in-memory cookie table. Each user has its own way in: the grid a view of one browser's
// records (optionally ordered by severity) and the one field of a record it draws, the analysis the records of one
// domain, the removal the tracking records; none of them moves anything another one depends on.
//
// A record is kept in a few dozen bytes: its key's bytes once (the shown texts are made from them
// when asked for), hosts and files once for all records that share them, everything in storage
// that grows without moving, so that a million cookies load fast into little memory.
class CookieTable {
public:
    // Adds a browser profile's cookie database to the stores whose rows the table may hold.
    StoreIndex addStore(StoreLocation store);
    const std::vector<StoreLocation>& stores() const { return stores_; }
    // The store of a Chrome or Firefox record; null for an Internet Explorer one, and for one that
    // names no store of its format.
    const StoreLocation* storeOf(const CookieRecord& record) const;
    const StoreLocation* storeOf(RecordId id) const;

    // Appends a record, not analysed yet.
    RecordId append(const CookieSource& source);
    // Appends the records in order; many at once are much faster than one by one in a large table.
    void appendAll(std::span<const CookieSource> sources);
    static constexpr std::size_t kAppendBatch = 64;

    CookieRecord record(RecordId id) const;
    // One text of the record as CookieRecord holds it, made without the rest of the record.
    std::string shownText(RecordId id, ShownField field) const;
    // Why the record got its verdict; empty where the analysis did not say.
    std::string_view reasonOf(RecordId id) const;
    // The cookie's name, every byte as stored (an Internet Explorer entry's as read).
    std::string_view nameOf(RecordId id) const;
    bool isKept(RecordId id) const;
    // Adds the domains of the records' hosts to the list, in the order the hosts first came: the
    // order of the records. Made when the analysis starts, not while the user waits for the load.
    void listDomains(DomainList& domains) const;
    // Gives the records one verdict (the analysis gives one to all the records of a domain).
    void setVerdict(std::span<const RecordId> ids, Severity severity, std::string_view text);
    void setVerdict(RecordId id, Severity severity, std::string_view text) { setVerdict({&id, 1}, severity, text); }
    // Says why the records got their verdict; shown beside the record, never sent anywhere.
    void setReason(std::span<const RecordId> ids, std::string_view reason);
    // Whether the record is a partitioned row, which its browser keeps only for a third-party context:
    // a Firefox row whose origin attributes hold a partition key, a Chrome row with a top frame site.
    bool isPartitioned(RecordId id) const;
    // A partitioned row's partition as stored (Firefox origin attributes, Chrome top frame site);
    // empty for a row that is not partitioned.
    std::string_view partitionOf(RecordId id) const;
    // The table's store holding a Chrome or Firefox record; nullopt for an Internet Explorer one.
    std::optional<StoreIndex> storeIndexOf(RecordId id) const;
    // The record leaves every view; its id stays unused.
    void remove(RecordId id);
    // Marks as kept the records whose host (as stored) the predicate names, and only those; it is
    // asked once a host.
    void markKept(const std::function<bool(std::string_view host)>& kept);

    // The live records in the order appended.
    std::vector<RecordId> allRecords() const;
    // The live records whose domain equals domain but for letter case: the domain list keeps one
    // form of a domain for all of them, and its verdict is theirs.
    std::vector<RecordId> recordsOfDomain(std::string_view domain);
    Severity severityOf(RecordId id) const { return codes_.at(id).severity; }
    // The live tracking records in the order appended.
    std::vector<RecordId> trackingRecords() const;

    // The live records of one browser (of every browser: nullopt) in the order asked for. Built when
    // first asked for after a change and kept until the next one, so that switching between
    // browsers only picks a view; valid until the table changes.
    const std::vector<RecordId>& view(std::optional<Browser> browser, ViewOrder order) const;

private:
    // A record's stored part. Its name, path and packed source columns lie one after the other in
    // the arena, each after its size (a variable-length number: one byte below 128).
    struct Slot {
        std::int64_t number;
        const char* texts;
        StringPool::Id host;
        std::uint32_t place;       // the store of a row, the pooled file of an IE entry
        StringPool::Id partition;  // kNoText: none
        StringPool::Id information;
    };
    // A record's codes, kept beside the slots so that building a view reads three bytes a record.
    struct Codes {
        Browser browser;
        Severity severity;
        std::uint8_t flags;
    };
    static constexpr StringPool::Id kNoText = UINT32_MAX;
    static constexpr std::size_t kBrowsers = 3;
    static constexpr std::size_t kAllBrowsers = kBrowsers;  // the view of every browser

    template <typename Keep>
    std::vector<RecordId> liveRecordsWhere(Keep keep) const;
    StoreKey keyOf(RecordId id) const;
    // The text the analysis asks about: the host as shown, without a leading "." and "www.", not cut.
    std::string_view domainOfHost(StringPool::Id host) const;
    // The id, when it names a record; raises std::out_of_range otherwise.
    RecordId checked(RecordId id) const;
    // The store a row of the browser names, when it is one of the browser's format.
    const StoreLocation* storeOf(Browser browser, StoreIndex store) const;
    // Rows of a store mostly share their partition, and entries of a file their file: the last one
    // interned is compared first, which spares a hash a record.
    static StringPool::Id internRepeating(StringPool& pool, StringPool::Id& last, std::string_view bytes);
    void invalidateViews();
    void buildViews(bool all, ViewOrder order) const;

    std::vector<StoreLocation> stores_;
    ChunkedArray<Slot> slots_;
    std::vector<Codes> codes_;
    ByteArena texts_;
    StringPool hosts_;
    StringPool files_;
    StringPool partitions_;
    StringPool informations_;
    // Made when the first reason is given: most tables never get one.
    std::vector<StringPool::Id> reasons_;
    StringPool::Id lastFile_ = kNoText;
    StringPool::Id lastPartition_ = kNoText;

    // Records by domain for the analysis: each domain's hosts and each host's records, built when
    // first needed, so that loading stays cheap.
    // Keyed by the domains' case-fold keys; the few that are not their own key are kept apart
    // (a deque never moves what it holds).
    std::unordered_map<std::string_view, std::vector<StringPool::Id>> hostsOfDomain_;
    std::deque<std::string> foldedDomains_;
    std::vector<std::uint32_t> hostRecordStart_;
    std::vector<RecordId> hostRecords_;
    bool domainIndexBuilt_ = false;

    // Per order, one view per browser and one of them all.
    mutable std::array<std::array<std::vector<RecordId>, kBrowsers + 1>, 2> views_;
    mutable std::array<std::array<bool, kBrowsers + 1>, 2> viewValid_{};
};

}  // namespace cw
