#pragma once

#include "inventory/formats/CookieDatabaseFormat.h"

namespace cw {

// Firefox's "cookies.sqlite" (Firefox, Firefox ESR, LibreWolf, Waterfox) and its "places.sqlite".
class FirefoxFormat final : public CookieDatabaseFormat {
public:
    StoreFormat format() const override { return StoreFormat::Firefox; }
    Browser browser() const override { return Browser::Firefox; }
    std::string_view cookieTable() const override { return "moz_cookies"; }
    const RecordColumns& recordColumns() const override;

    // A row whose origin attributes hold a partition key was set under another site.
    bool isPartitioned(std::string_view partition) const override {
        return partition.find("partitionKey") != std::string_view::npos;
    }
    StoreKey keyOf(const CookieSource& row) const override;
    KeyMatch matchOf(const StoreKey& key) const override;

    // The profile folder's "places.sqlite", beside the store.
    std::string historyPath(const std::string& storePath) const override;

protected:
    const char* historyQuery() const override;
    std::string historyHost(std::string_view reversedHost) const override;
};

}  // namespace cw
