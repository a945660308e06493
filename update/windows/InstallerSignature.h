#pragma once

#include <string>

namespace cw {

// True exactly when the file at path is a PE image with an embedded Authenticode signature that
//  - verifies as PKCS#7 SignedData against the system's trusted CAs plus those in extraCaFile
//    (when not empty) with a chain valid now,
//  - signs the Authenticode digest that the file's own bytes give, and
//  - was made by one signer whose certificate may sign code (when it limits its key usage) and
//    whose whole subject, written one-line in RFC 2253 form ("CN=Crumbwarden Update Signing",
//    "CN=Updates,O=Crumbwarden"), equals publisher.
// Missing, truncated, unsigned, altered or foreign-signed files give false; never throws.
bool verifyInstallerSignature(const std::string& path, const std::string& extraCaFile,
                              const std::string& publisher) noexcept;

}  // namespace cw
