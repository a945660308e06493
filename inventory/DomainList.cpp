#include "inventory/DomainList.h"

#include "platform/Text.h"

namespace cw {

bool DomainList::Add(const std::string& domain) {
    if (!keys_.insert(CaseFoldKey(domain)).second) return false;
    entries_.push_back(domain);
    return true;
}

}  // namespace cw
