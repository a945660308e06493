/*
 * Stores each domain once under its case-folded key in a string pool, whose ids give the order of
 * first addition; a domain unlike its key keeps its own bytes in an arena, looked up by id before
 * the key.
 */
#include "inventory/DomainList.h"

#include <string>

#include "platform/Text.h"

namespace cw {

void DomainList::addAll(std::span<const std::string_view> domains) {
    std::vector<std::string> folded;
    folded.reserve(domains.size());  // the keys below view these strings: none may move
    std::vector<std::string_view> keys(domains.size());
    for (std::size_t i = 0; i < domains.size(); ++i)
        keys[i] =
            isOwnCaseFoldKey(domains[i]) ? domains[i] : std::string_view(folded.emplace_back(caseFoldKey(domains[i])));
    std::vector<StringPool::Interned> interned(domains.size());
    keys_.internAll(keys, interned);
    // Only a new key that is a folded copy records the original form; a later equal domain, even
    // within this batch, reads added false, so the first form stays.
    for (std::size_t i = 0; i < domains.size(); ++i)
        if (interned[i].added && keys[i].data() != domains[i].data())
            forms_.emplace(interned[i].id, formBytes_.store(domains[i]));
}

std::string_view DomainList::operator[](std::size_t index) const {
    const auto id = static_cast<StringPool::Id>(index);
    if (const auto form = forms_.find(id); form != forms_.end()) return form->second;
    return keys_.view(id);
}

std::vector<std::string_view> DomainList::entries() const {
    std::vector<std::string_view> all;
    for (std::size_t index = 0; index < count(); ++index) all.push_back((*this)[index]);
    return all;
}

}  // namespace cw
