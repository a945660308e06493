#pragma once

#include <string>
#include <string_view>

#include "analysis/Md5.h"

namespace cw {

// The signed request document of one batch of domains: begin() starts it, addDomain() adds each
// domain in turn, finish() signs and closes it. One object serves one analysis run: only its first
// document has a line break between the XML declaration and <document>. Bytes are UTF-8 and line
// breaks CR LF. A domain is escaped in the document (&, <, " and tab, CR and LF as character
// references, which an XML parser would otherwise turn into spaces), so that the service reads back
// exactly the domain the signature holds as given.
class RequestDocument {
public:
    RequestDocument(std::string prefixWord, std::string suffixWord);

    // Empties the body, sets the signature input back to the prefix word and writes the
    // declaration and the opening tag.
    void begin();
    // Writes the domain's line and appends "_" and the domain to the signature input. A domain
    // XML 1.0 cannot carry (a control character other than tab, CR and LF, or bytes that are no
    // UTF-8) is left out, and false says so.
    bool addDomain(std::string_view domain);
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
