#include "inventory/DomainList.h"

#include <algorithm>

#include "platform/Text.h"

namespace cw {

namespace {

// Lower-case ASCII text folds to itself; most domains are such text.
bool isOwnFoldKey(const std::string& text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

bool DomainList::add(const std::string& domain) {
    if (isOwnFoldKey(domain)) {
        if (keys_.find(std::string_view(domain)) != keys_.end()) return false;
        keys_.insert(domain);
    } else if (!keys_.insert(caseFoldKey(domain)).second) {
        return false;
    }
    entries_.push_back(domain);
    return true;
}

}  // namespace cw
