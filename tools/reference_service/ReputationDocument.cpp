#include "ReputationDocument.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace cw::service {
namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::size_t kMaxDomains = 100;

std::vector<std::string> splitLines(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = body.find('\n', start);
        std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The text between `open` and `close` when the line is exactly open + text + close.
bool between(const std::string& line, std::string_view open, std::string_view close, std::string& text) {
    if (line.size() < open.size() + close.size() || !line.starts_with(open) || !line.ends_with(close)) return false;
    text = line.substr(open.size(), line.size() - open.size() - close.size());
    return true;
}

[[noreturn]] void bad(std::size_t lineIndex, const std::string& what) {
    throw std::invalid_argument("line " + std::to_string(lineIndex + 1) + ": " + what);
}

std::string xmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

RequestDocument readRequestDocument(const std::string& body) {
    std::vector<std::string> lines = splitLines(body);
    std::size_t i = 0;
    if (!lines[i].starts_with(kDeclaration)) bad(i, "expected the XML declaration");
    std::string rest = lines[i].substr(kDeclaration.size());
    if (rest.empty()) {
        ++i;
        rest = i < lines.size() ? lines[i] : "";
    }
    if (rest != "<document>") bad(i, "expected <document>");
    ++i;

    RequestDocument document;
    std::string text;
    for (; i < lines.size() && between(lines[i], R"(<d u=")", R"(" />)", text); ++i) {
        document.domains.push_back(text);
        if (document.domains.size() > kMaxDomains) bad(i, "more than 100 domains in one document");
    }
    if (i >= lines.size() || !between(lines[i], R"(<h h=")", R"(" />)", document.signature)) {
        bad(i, "expected a domain line or the signature line");
    }
    ++i;
    if (i >= lines.size() || lines[i] != "</document>") bad(i, "expected </document>");
    if (i + 1 != lines.size()) bad(i + 1, "text after </document>");
    return document;
}

std::string expectedSignature(const std::string& prefix, const std::vector<std::string>& domains,
                              const std::string& suffix) {
    std::string input = prefix;
    for (const std::string& d : domains) input += "_" + d;
    input += "_" + suffix;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int b = 0; b < length; ++b) {
        hex += kHex[digest[b] >> 4];
        hex += kHex[digest[b] & 0x0F];
    }
    return hex;
}

std::string verdictAnswer(const std::vector<std::string>& domains, const VerdictList& verdicts) {
    std::string answer = std::string(kDeclaration) + "<result>";
    for (const std::string& d : domains) {
        answer += "<c u=\"" + xmlAttribute(d) + "\" s=\"" + std::to_string(verdicts.verdictOf(d)) + "\"/>";
    }
    return answer + "</result>";
}

}  // namespace cw::service
