#pragma once

#include <string>
#include <vector>

#include "VerdictList.h"

namespace cw::service {

// What the service takes from a request document: the domains in order and the signature as sent.
struct RequestDocument {
    std::vector<std::string> domains;
    std::string signature;
};

// Reads the document line by line, as the service always has: it need not be well-formed XML, so a
// domain may hold quotes or ampersands. Throws std::invalid_argument naming the line when the
// document does not have the expected shape or holds more than 100 domains.
RequestDocument readRequestDocument(const std::string& body);

// Upper-case hexadecimal MD5 of prefix, then "_" and each domain, then "_" and suffix.
std::string expectedSignature(const std::string& prefix, const std::vector<std::string>& domains,
                              const std::string& suffix);

// The answer: the declaration, then <result> with one <c u="domain" s="verdict"/> per requested domain,
// in request order.
std::string verdictAnswer(const std::vector<std::string>& domains, const VerdictList& verdicts);

}  // namespace cw::service
