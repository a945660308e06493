#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "inventory/CookieTable.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "platform/PhaseCallbacks.h"

namespace cw {

// Where the analysis takes its verdicts from. The worker hands it the domains batch by batch, in
// the domain list's order; it gives every record of those domains its verdict and counts the
// records it marks tracking. A failure raises std::runtime_error with a sentence for the user;
// the verdicts already written stay.
class VerdictSource {
public:
    virtual ~VerdictSource() = default;

    // Judges one batch; false when the caller cancelled the run and it must end quietly.
    virtual bool judge(std::span<const std::string_view> domains, CookieTable& table, std::int32_t& trackingCount,
                       const PhaseCallbacks& callbacks) = 0;
};

// The reputation service when the settings name one, else the tracker lists the program ships.
std::unique_ptr<VerdictSource> makeVerdictSource(const Settings& config, HttpClient& http, const CookieTable& table);

}  // namespace cw
