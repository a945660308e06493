#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace cw {

// Domains a list names. An entry names itself and its subdomains at label boundaries
// ("adnxs.com" names "ib.adnxs.com", never "notadnxs.com"), never its parent. Entries and the
// domains asked about are compared without letter case and without a leading dot; a public
// suffix is never an entry, since it would name every site under it.
class DomainSet {
public:
    // Adds an entry; false when it is not one (empty, or a public suffix).
    bool add(std::string_view domain);
    std::size_t size() const { return entries_.size(); }

    // The entry that names the domain, the domain itself first, then each parent; nullopt when none does.
    // The domain must already be normalised (normalisedDomain).
    std::optional<std::string_view> entryNaming(std::string_view domain) const;

private:
    // Heterogeneous look-up: a parent of the domain is a view into it, not a new string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> entries_;
};

}  // namespace cw
