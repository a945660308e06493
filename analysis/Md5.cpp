#include "analysis/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/OpenSslHandles.h"

namespace cw {

struct Md5Calculator::Context {
    MdCtxPtr handle{EVP_MD_CTX_new()};
};

namespace {

[[noreturn]] void digestFailed() { throw std::runtime_error("The MD5 digest could not be computed."); }

}  // namespace

Md5Calculator::Md5Calculator() : context_(std::make_unique<Context>()) {
    if (!context_->handle) digestFailed();
}

Md5Calculator::~Md5Calculator() = default;

void Md5Calculator::init() {
    if (EVP_DigestInit_ex(context_->handle.get(), EVP_md5(), nullptr) != 1) digestFailed();
}

void Md5Calculator::update(std::string_view bytes) {
    if (EVP_DigestUpdate(context_->handle.get(), bytes.data(), bytes.size()) != 1) digestFailed();
}

Md5Digest Md5Calculator::final() {
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->handle.get(), digest.data(), &length) != 1 || length != digest.size())
        digestFailed();
    return digest;
}

std::string digestToHex(const Md5Digest& digest) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const unsigned char byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace cw
