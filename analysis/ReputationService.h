#pragma once

#include "analysis/RequestDocument.h"
#include "analysis/VerdictSource.h"

namespace cw {

// The online reputation service: each batch goes as one signed request document, and the
// answer's verdicts go to every record of the domains it names. It pauses after each request so
// as not to flood the service.
class ReputationService : public VerdictSource {
public:
    ReputationService(const Settings& config, HttpClient& http);

    bool judge(std::span<const std::string_view> domains, CookieTable& table, std::int32_t& trackingCount,
               const PhaseCallbacks& callbacks) override;

private:
    const Settings& config_;
    HttpClient& http_;
    RequestDocument document_;  // one for the run: only its first document has a line break after the declaration
};

}  // namespace cw
