#pragma once

#include "inventory/formats/CookieDatabaseFormat.h"

namespace cw {

// Firefox's "cookies.sqlite" (Firefox, Firefox ESR, LibreWolf, Waterfox).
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

};

}  // namespace cw
