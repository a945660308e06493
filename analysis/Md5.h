#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace cw {

using Md5Digest = std::array<unsigned char, 16>;

// An MD5 calculator (RFC 1321) over OpenSSL's EVP interface. One object serves many digests over
// one OpenSSL context: init() starts a digest, update() feeds it bytes, final() gives its 16 bytes.
class Md5Calculator {
public:
    Md5Calculator();
    ~Md5Calculator();
    Md5Calculator(const Md5Calculator&) = delete;
    Md5Calculator& operator=(const Md5Calculator&) = delete;

    void init();
    void update(std::string_view bytes);
    Md5Digest final();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// The digest bytes in order, each as two upper-case hexadecimal digits.
std::string digestToHex(const Md5Digest& digest);

}  // namespace cw
