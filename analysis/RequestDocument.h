#pragma once

#include <string>
#include <string_view>

#include "analysis/Md5.h"

namespace cw {

// The signed request document of one batch of domains, built in three steps: Begin, AddDomain
// for each domain, Finish. One object serves one analysis run: only its first document has a line
// break between the XML declaration and <document>. Bytes are UTF-8, line breaks CR LF, and the
// domains are written exactly as given, without escaping, in the document and in the signature.
class RequestDocument {
public:
    RequestDocument(std::string prefixWord, std::string suffixWord);

    // Empties the body, sets the signature input back to the prefix word and writes the
    // declaration and the opening tag.
    void begin();
    // Writes the domain's line and appends "_" and the domain to the signature input.
    void addDomain(std::string_view domain);
    // Appends "_" and the suffix word to the signature input and writes the signature line and
    // the closing tag.
    void finish();

    const std::string& body() const { return body_; }

private:
    std::string prefix_;
    std::string suffix_;
    std::string body_;
    std::string signatureInput_;
    Md5Calculator md5_;
    bool first_ = true;
};

}  // namespace cw
