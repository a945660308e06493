#pragma once

#include <string>

#include "TempDir.h"

namespace cw::test {

// The subject the build signs its update installers with by default.
inline constexpr const char* kTestPublisher = "CN=Crumbwarden Update Signing";

// Test keys and certificates made once per test program with the project's script, and signing
// with osslsigncode. Signers are the names the script makes: "publisher", "other", "other-org",
// "web-server", "rogue".
class SigningKit {
public:
    static const SigningKit& shared();

    // The test CA's certificate, for the extra-CA setting.
    std::string caFile() const;

    // Signs the PE file `in` into `out` with the signer's certificate and key.
    void sign(const std::string& in, const std::string& out, const std::string& signer,
              const std::string& digest = "sha256") const;

    // A minimal PE program signed by the signer, as bytes.
    std::string signedImage(const std::string& signer, const std::string& digest = "sha256",
                            bool pe32Plus = false) const;

private:
    SigningKit();
    TempDir dir_;
};

}  // namespace cw::test
