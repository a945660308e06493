#pragma once

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Where the row handlers append: the table and the domain list of one load.
struct CookieRowSink {
    CookieTable& table;
    DomainList& domains;
};

// Row handlers in SQLite's row-callback form for the two readers' queries
// (id or creation_utc, name, host or host_key, path). sink is a CookieRowSink.
// A NULL column reads as empty text; a row without a host is skipped. Each returns 0 to go on.
int firefoxCookieRow(void* sink, int columnCount, char** columnTexts, char** columnNames);
int chromeCookieRow(void* sink, int columnCount, char** columnTexts, char** columnNames);

}  // namespace cw
