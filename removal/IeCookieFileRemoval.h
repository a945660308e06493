#pragma once

#include <optional>
#include <set>
#include <string>

#include "inventory/CookieTable.h"

namespace cw {

// Internet Explorer cookie files, deleted by their whole path. Several cookies share a file: the
// ones after the first count as removed with it. A file is deleted only when every live cookie in
// it is tracking: deleting it would take the others with it.
class IeCookieFileRemoval {
public:
    enum class Result { Removed, Gone, Failed, Shared };

    explicit IeCookieFileRemoval(const CookieTable& table) : table_(table) {}

    Result remove(const std::string& path);

private:
    bool holdsOtherCookies(const std::string& path);

    const CookieTable& table_;
    std::set<std::string> deleted_;
    std::optional<std::set<std::string>> kept_;  // files holding a live cookie that is not tracking
};

}  // namespace cw
