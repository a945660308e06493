#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cw {

// Browser codes held in the Browser field.
enum BrowserCode : std::int32_t { IeBrowser = 0, ChromeBrowser = 1, FirefoxBrowser = 2 };

// Severity codes held in the Severity field.
enum SeverityCode : std::int32_t { NotAnalysed = -1, Unrated = 0, Safe = 1, Tracking = 2 };

// Sizes of the text fields, in bytes of the platform's code page.
struct FieldSize {
    static constexpr std::size_t id = 255;
    static constexpr std::size_t name = 20;
    static constexpr std::size_t domain = 100;
    static constexpr std::size_t path = 50;
    static constexpr std::size_t information = 20;
};

// The exact key of a Chrome row as read from the store, so that a deletion matches that one
// row and no other cookie that shares its creation time. Not shown anywhere.
struct ChromeRowKey {
    std::string hostKey;
    std::string name;
    std::string path;
};

struct CookieRecord {
    std::string id;
    std::string name;
    std::string domain;
    std::string path;
    std::int32_t browser = IeBrowser;
    std::int32_t severity = NotAnalysed;
    std::string information;
    ChromeRowKey chromeKey;  // filled for Chrome records only
};

// The in-memory cookie table: records, a filter (one of the program's filter texts, or the
// records of one domain by value), an optional order by severity, and a cursor over the view.
// The view is the set of live records that pass the filter, in the current order.
class CookieTable {
public:
    // The program's filter texts: "Browser='N' " and "Severity='N' ". Anything else is refused
    // with std::invalid_argument. Takes effect when filtering is on; the cursor goes to the first record.
    void setFilter(std::string_view text);
    const std::string& filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // The records whose Domain equals domain exactly, letter case included. Filtering is on afterwards.
    void setDomainView(std::string_view domain);

    // Adds the index "SeverIdx" (Severity, descending) and makes it the order of the view.
    // Records of equal severity keep the order in which they were appended.
    void addSeverityIndex();
    const std::string& indexName() const { return indexName_; }

    // Cursor.
    void first();
    void next();
    bool eof();
    const CookieRecord& current();

    // Fields of the current record by name: id, Name, Domain, Path, Browser, Severity, Information.
    std::string fieldAsText(std::string_view field);
    std::int32_t fieldAsInteger(std::string_view field);

    // Edit the current record: Edit, set fields, Post (or Cancel). The record stays current.
    void edit();
    void setFieldText(std::string_view field, std::string_view value);
    void setFieldInteger(std::string_view field, std::int32_t value);
    void post();
    void cancel();

    // Appends a record at the end; text fields are cut to their sizes.
    void append(CookieRecord record);

    // Deletes the current record; the cursor then stands on the record that followed it in the
    // view or, if it was the last, on the one before; an emptied view is at its end.
    void deleteCurrent();

    // Number of records in the view.
    std::size_t recordCount();
    // The view's records by position, for the grid.
    const CookieRecord& viewRecord(std::size_t position);

private:
    enum class FilterKind { None, Browser, Severity, Domain };

    void invalidateView();
    void ensureView();
    // A record's codes and liveness, kept beside the records so that filtering by browser or
    // severity reads a few bytes per record instead of the whole record.
    struct SlotCodes {
        std::int32_t browser;
        std::int32_t severity;
        bool alive;
    };

    bool passes(std::uint32_t slot) const;
    std::uint32_t currentSlot();
    static void cutTextFields(CookieRecord& record);

    // Slots are never reused; deleted ones are dead. A deque, so that growing never moves the records.
    std::deque<CookieRecord> records_;
    std::vector<SlotCodes> codes_;
    // Slots by domain for the domain view; built when first needed, so that loading stays cheap.
    std::unordered_map<std::string, std::vector<std::uint32_t>> slotsByDomain_;
    bool domainIndexBuilt_ = false;

    std::string filterText_;
    bool filtered_ = false;
    FilterKind kind_ = FilterKind::None;
    std::int32_t filterValue_ = 0;
    std::string filterDomain_;
    std::string indexName_;

    std::vector<std::uint32_t> view_;
    bool viewValid_ = false;
    std::size_t cursor_ = 0;
    bool eof_ = true;

    bool editing_ = false;
    CookieRecord editBuffer_;
};

}  // namespace cw
