#include "SigningKit.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "FileBytes.h"
#include "MinimalPe.h"

namespace cw::test {
namespace {

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

SigningKit::SigningKit() {
    Run(Quoted(std::string(CW_SCRIPTS_DIR) + "/make-test-signing-keys.sh") + " " + Quoted(dir_.Path().string()));
}

const SigningKit& SigningKit::Shared() {
    static const SigningKit kit;
    return kit;
}

std::string SigningKit::CaFile() const { return dir_ / "ca.crt"; }

void SigningKit::Sign(const std::string& in, const std::string& out, const std::string& signer,
                      const std::string& digest) const {
    Run("osslsigncode sign -h " + digest + " -n Crumbwarden -certs " + Quoted(dir_ / (signer + ".crt")) + " -key " +
        Quoted(dir_ / (signer + ".key")) + " -in " + Quoted(in) + " -out " + Quoted(out) + " >/dev/null");
}

std::string SigningKit::SignedImage(const std::string& signer, const std::string& digest, bool pe32Plus) const {
    static std::atomic<int> serial{0};
    const std::string name = std::to_string(serial++);
    WriteFile(dir_ / (name + ".exe"), MinimalPeImage(pe32Plus));
    Sign(dir_ / (name + ".exe"), dir_ / (name + "-signed.exe"), signer, digest);
    return ReadFileBytes(dir_ / (name + "-signed.exe"));
}

}  // namespace cw::test
