#include "analysis/PartitionSite.h"

#include "analysis/PublicSuffixes.h"

namespace cw {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// "https://linkedin.com:8443" gives "linkedin.com".
std::string_view hostOfOrigin(std::string_view origin) {
    const auto scheme = origin.find("://");
    if (scheme != std::string_view::npos) origin.remove_prefix(scheme + 3);
    return origin.substr(0, origin.find_first_of(":/"));
}

}  // namespace

std::string partitionHost(std::string_view partition) {
    constexpr std::string_view kKey = "partitionKey=";
    const auto key = partition.find(kKey);
    if (key == std::string_view::npos) return normalisedDomain(hostOfOrigin(partition));
    // Firefox: "(scheme,host[,port])", percent-encoded, up to the next attribute.
    auto value = percentDecoded(partition.substr(key + kKey.size()).substr(0, partition.find('&', key) - key - kKey.size()));
    if (!value.empty() && value.front() == '(') value.erase(0, 1);
    if (!value.empty() && value.back() == ')') value.pop_back();
    const auto comma = value.find(',');
    if (comma == std::string::npos) return {};
    const auto host = std::string_view(value).substr(comma + 1);
    return normalisedDomain(host.substr(0, host.find(',')));
}

}  // namespace cw
