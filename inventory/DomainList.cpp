#include "inventory/DomainList.h"

#include <algorithm>

#include "platform/Text.h"

namespace cw {

namespace {

// Lower-case ASCII text folds to itself; most domains are such text.
bool IsOwnFoldKey(const std::string& text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

bool DomainList::Add(const std::string& domain) {
    if (IsOwnFoldKey(domain)) {
        if (keys_.find(std::string_view(domain)) != keys_.end()) return false;
        keys_.insert(domain);
    } else if (!keys_.insert(CaseFoldKey(domain)).second) {
        return false;
    }
    entries_.push_back(domain);
    return true;
}

}  // namespace cw
