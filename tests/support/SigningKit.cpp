#include "SigningKit.h"

#include <atomic>

#include "FileBytes.h"
#include "MinimalPe.h"
#include "RunProgram.h"

namespace cw::test {

SigningKit::SigningKit() {
    RunProgram({"/bin/sh", std::string(CW_SCRIPTS_DIR) + "/make-test-signing-keys.sh", dir_.Path().string()});
}

const SigningKit& SigningKit::Shared() {
    static const SigningKit kit;
    return kit;
}

std::string SigningKit::CaFile() const { return dir_ / "ca.crt"; }

void SigningKit::Sign(const std::string& in, const std::string& out, const std::string& signer,
                      const std::string& digest) const {
    RunProgram({"osslsigncode", "sign", "-h", digest, "-n", "Crumbwarden", "-certs", dir_ / (signer + ".crt"), "-key",
                dir_ / (signer + ".key"), "-in", in, "-out", out});
}

std::string SigningKit::SignedImage(const std::string& signer, const std::string& digest, bool pe32Plus) const {
    static std::atomic<int> serial{0};
    const std::string name = std::to_string(serial++);
    WriteFile(dir_ / (name + ".exe"), MinimalPeImage(pe32Plus));
    Sign(dir_ / (name + ".exe"), dir_ / (name + "-signed.exe"), signer, digest);
    return ReadFileBytes(dir_ / (name + "-signed.exe"));
}

}  // namespace cw::test
