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
    static constexpr std::size_t Name = 20;
    static constexpr std::size_t Domain = 100;
    static constexpr std::size_t Path = 50;
    static constexpr std::size_t Information = 20;
};

// The exact key of a Chrome row as read from the store, so that a deletion matches that one
// row and no other cookie that shares its creation time. Not shown anywhere.
struct ChromeRowKey {
    std::string HostKey;
    std::string Name;
    std::string Path;
};

struct CookieRecord {
    std::string id;
    std::string Name;
    std::string Domain;
    std::string Path;
    std::int32_t Browser = IeBrowser;
    std::int32_t Severity = NotAnalysed;
    std::string Information;
    ChromeRowKey ChromeKey;  // filled for Chrome records only
};

// The in-memory cookie table: records, a filter (one of the program's filter texts, or the
// records of one domain by value), an optional order by severity, and a cursor over the view.
// The view is the set of live records that pass the filter, in the current order.
class CookieTable {
public:
    // The program's filter texts: "Browser='N' " and "Severity='N' ". Anything else is refused
    // with std::invalid_argument. Takes effect when filtering is on; the cursor goes to the first record.
    void SetFilter(std::string_view text);
    const std::string& Filter() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    // The records whose Domain equals domain exactly, letter case included. Filtering is on afterwards.
    void SetDomainView(std::string_view domain);

    // Adds the index "SeverIdx" (Severity, descending) and makes it the order of the view.
    // Records of equal severity keep the order in which they were appended.
    void AddSeverityIndex();
    const std::string& IndexName() const { return indexName_; }

    // Cursor.
    void First();
    void Next();
    bool Eof();
    const CookieRecord& Current();

    // Fields of the current record by name: id, Name, Domain, Path, Browser, Severity, Information.
    std::string FieldAsText(std::string_view field);
    std::int32_t FieldAsInteger(std::string_view field);

    // Edit the current record: Edit, set fields, Post (or Cancel). The record stays current.
    void Edit();
    void SetFieldText(std::string_view field, std::string_view value);
    void SetFieldInteger(std::string_view field, std::int32_t value);
    void Post();
    void Cancel();

    // Appends a record at the end; text fields are cut to their sizes.
    void Append(CookieRecord record);

    // Deletes the current record; the cursor then stands on the record that followed it in the
    // view or, if it was the last, on the one before; an emptied view is at its end.
    void DeleteCurrent();

    // Number of records in the view.
    std::size_t RecordCount();
    // The view's records by position, for the grid.
    const CookieRecord& ViewRecord(std::size_t position);

private:
    enum class FilterKind { None, Browser, Severity, Domain };

    void InvalidateView();
    void EnsureView();
    // A record's codes and liveness, kept beside the records so that filtering by browser or
    // severity reads a few bytes per record instead of the whole record.
    struct SlotCodes {
        std::int32_t Browser;
        std::int32_t Severity;
        bool Alive;
    };

    bool Passes(std::uint32_t slot) const;
    std::uint32_t CurrentSlot();
    static void CutTextFields(CookieRecord& record);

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
