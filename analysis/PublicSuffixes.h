#pragma once

#include <memory>
#include <string>
#include <string_view>

struct psl_ctx_st;

namespace cw {

// The public suffix list (libpsl: the system's copy or the library's own, whichever is newer).
// Domains are given in lower case, without a leading dot.
class PublicSuffixes {
public:
    // The one list of the program, loaded on first use; safe to use from any thread.
    static const PublicSuffixes& instance();

    // Whether the domain is a suffix under which anyone may register ("com", "co.uk", "github.io").
    bool isPublicSuffix(const std::string& domain) const;
    // The part of the domain one owner registered ("bbc.co.uk" of "www.bbc.co.uk"); the domain
    // itself when it has none (a public suffix, a single label) or is an IP address.
    std::string_view registrableDomain(const std::string& domain) const;

    PublicSuffixes(const PublicSuffixes&) = delete;
    PublicSuffixes& operator=(const PublicSuffixes&) = delete;

private:
    PublicSuffixes();
    struct Free {
        void operator()(psl_ctx_st* context) const;
    };
    std::unique_ptr<psl_ctx_st, Free> loaded_;  // the system's list, when it could be read
    const psl_ctx_st* list_;                    // the list in use: the loaded one, else the library's
};

// The domain in lower case (ASCII letters only: hosts are stored in their ASCII form), without
// a leading dot.
std::string normalisedDomain(std::string_view domain);

}  // namespace cw
