#pragma once

#include <string>

#include "inventory/CookieTable.h"

namespace cw::test {

// Appends the record a reader makes of a row or an Internet Explorer entry: a row key's columns
// are the record's texts; an entry's texts are given beside its file.
RecordId appendKey(CookieTable& table, const StoreKey& key, StoreIndex store = 0);
RecordId appendIeEntry(CookieTable& table, const std::string& name, const std::string& host, const std::string& path,
                       const std::string& file);

}  // namespace cw::test
