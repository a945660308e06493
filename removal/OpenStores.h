#pragma once

#include <memory>
#include <vector>

#include "inventory/CookieTable.h"
#include "removal/CookieStore.h"

namespace cw {

// The table's cookie databases, each opened for changing when its first row is asked for.
class OpenStores {
public:
    explicit OpenStores(const CookieTable& table) : table_(table), open_(table.stores().size()) {}

    // The store of a Chrome or Firefox record; raises std::runtime_error when it names none.
    CookieStore& of(const CookieRecord& record);
    void closeAll() { open_.clear(); }

private:
    const CookieTable& table_;
    std::vector<std::unique_ptr<CookieStore>> open_;
};

}  // namespace cw
