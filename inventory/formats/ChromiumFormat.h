#pragma once

#include "inventory/formats/CookieDatabaseFormat.h"

namespace cw {

// Chromium's "Cookies" database (Chrome, Chromium, Brave, Edge, Vivaldi, Opera) and its "History".
class ChromiumFormat final : public CookieDatabaseFormat {
public:
    StoreFormat format() const override { return StoreFormat::Chromium; }
    Browser browser() const override { return Browser::Chrome; }
    std::string_view cookieTable() const override { return "cookies"; }
    const RecordColumns& recordColumns() const override;
    std::span<const ChromeSourceColumn> sourceColumns() const override { return kChromeSourceColumns; }

    // A row with a top frame site was set under that site.
    bool isPartitioned(std::string_view partition) const override { return !partition.empty(); }
    StoreKey keyOf(const CookieSource& row) const override;
    KeyMatch matchOf(const StoreKey& key) const override;

    // The profile folder's "History"; the store is in that folder or in its "Network" folder.
    std::string historyPath(const std::string& storePath) const override;

protected:
    bool isLaterColumn(std::string_view column) const override;
    const char* historyQuery() const override;
    std::string historyHost(std::string_view url) const override;
};

}  // namespace cw
