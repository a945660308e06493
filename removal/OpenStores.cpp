/*
 * Opens a record's cookie store on first use, one CookieStore for each store index; later records
 * of the same store reuse it.
 */
#include "removal/OpenStores.h"

#include <stdexcept>

namespace cw {

CookieStore& OpenStores::of(const CookieRecord& record) {
    const StoreLocation* location = table_.storeOf(record);
    if (location == nullptr) throw std::runtime_error("The cookie's store is unknown, so it cannot be removed.");
    // open_ has one slot for each of the table's stores, so record.store indexes it directly.
    auto& store = open_[record.store];
    if (!store) store = std::make_unique<CookieStore>(location->path);
    return *store;
}

}  // namespace cw
