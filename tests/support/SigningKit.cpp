/*
 * Creates test signing keys once per test program, by running a shell script into a temporary
 * folder. It then signs minimal PE images with an external signing command through runProgram,
 * which raises when either command fails.
 */
#include "SigningKit.h"

#include <atomic>

#include "FileBytes.h"
#include "MinimalPe.h"
#include "RunProgram.h"

namespace cw::test {

SigningKit::SigningKit() {
    runProgram({"/bin/sh", std::string(CW_SCRIPTS_DIR) + "/make-test-signing-keys.sh", dir_.path().string()});
}

const SigningKit& SigningKit::shared() {
    // A function-local static is initialised once, on first use and thread-safely, so the key
    // script runs at most once per process.
    static const SigningKit kit;
    return kit;
}

std::string SigningKit::caFile() const { return dir_ / "ca.crt"; }

void SigningKit::sign(const std::string& in, const std::string& out, const std::string& signer,
                      const std::string& digest) const {
    runProgram({"osslsigncode", "sign", "-h", digest, "-n", "Crumbwarden", "-certs", dir_ / (signer + ".crt"), "-key",
                dir_ / (signer + ".key"), "-in", in, "-out", out});
}

std::string SigningKit::signedImage(const std::string& signer, const std::string& digest, bool pe32Plus) const {
    // The atomic counter gives each call its own files, for example 0.exe and 0-signed.exe, so
    // concurrent or repeated calls never overwrite one another; the files stay in dir_ until the
    // kit goes.
    static std::atomic<int> serial{0};
    const std::string name = std::to_string(serial++);
    writeFile(dir_ / (name + ".exe"), minimalPeImage(pe32Plus));
    sign(dir_ / (name + ".exe"), dir_ / (name + "-signed.exe"), signer, digest);
    return readFileBytes(dir_ / (name + "-signed.exe"));
}

}  // namespace cw::test
