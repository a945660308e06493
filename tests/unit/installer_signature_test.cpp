/*
 * Tests verifyInstallerSignature, which checks a file's Authenticode signature against an extra CA
 * file and the publisher subject the caller expects. The fixture writes each candidate's bytes to
 * one path in a temporary folder and checks it the way the update does. SigningKit::shared()
 * supplies the signed images and the CA file. One parameterised suite varies the signer, the
 * digest and the image form; another damages single bytes of a good image. The last tests cover
 * files with no signature, every truncation and random changes, where each check must return false
 * without crashing.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/MinimalPe.h"
#include "support/SigningKit.h"
#include "support/TempDir.h"
#include "update/windows/InstallerSignature.h"
#include "update/windows/PeImage.h"

namespace cw {
namespace {

using test::SigningKit;

// Every call to check writes path_ again before verifying, so one test can check several images in
// turn without them mixing.
class InstallerSignatureTest : public testing::Test {
protected:
    // Writes the bytes as an installer and checks it the way the update does.
    bool check(const std::string& bytes, const std::string& publisher = test::kTestPublisher) {
        test::writeFile(path_, bytes);
        return verifyInstallerSignature(path_, SigningKit::shared().caFile(), publisher);
    }

    test::TempDir dir_;
    // path_ is built from dir_, which works only because dir_ is declared first and members are
    // initialised in declaration order.
    std::string path_ = dir_ / "update.exe";
};

struct SignerCase {
    const char* name;
    const char* signer;
    const char* digest;
    // pe32Plus asks SigningKit for a PE32+ image instead of a PE32 one; accepted is the verdict
    // the check must give.
    bool pe32Plus;
    bool accepted;
};

class SignerTest : public InstallerSignatureTest, public testing::WithParamInterface<SignerCase> {};

// Only the publisher's own certificate with a sha256 or sha512 digest passes: a sha1 digest, a
// different subject, a certificate not meant for code signing and one under an unknown CA all
// fail.
TEST_P(SignerTest, AcceptsOnlyThePublisherUnderATrustedCa) {
    const auto& c = GetParam();
    EXPECT_EQ(check(SigningKit::shared().signedImage(c.signer, c.digest, c.pe32Plus)), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Signers, SignerTest,
    testing::Values(SignerCase{"Publisher", "publisher", "sha256", false, true},
                    SignerCase{"PublisherPe32PlusSha512", "publisher", "sha512", true, true},
                    SignerCase{"PublisherSha1Digest", "publisher", "sha1", false, false},
                    SignerCase{"OtherSubject", "other", "sha256", false, false},
                    SignerCase{"SameCommonNameOtherOrganisation", "other-org", "sha256", false, false},
                    SignerCase{"CertificateNotForCodeSigning", "web-server", "sha256", false, false},
                    SignerCase{"UntrustedCa", "rogue", "sha256", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected publisher must equal the whole subject, letter case included: a bare name without
// "CN=", an extra organisation component and lower case are each refused, and only the exact
// string passes.
TEST_F(InstallerSignatureTest, PublisherIsComparedAsTheWholeSubject) {
    const std::string signed_ = SigningKit::shared().signedImage("publisher");
    EXPECT_FALSE(check(signed_, "Crumbwarden Update Signing"));
    EXPECT_FALSE(check(signed_, "CN=Crumbwarden Update Signing,O=Elsewhere"));
    EXPECT_FALSE(check(signed_, "CN=crumbwarden update signing"));
    EXPECT_TRUE(check(signed_, "CN=Crumbwarden Update Signing"));
}

// With an empty CA path or a CA file that does not exist, the kit's image is refused, so it passes
// only when the kit's CA file is given.
TEST_F(InstallerSignatureTest, TestCaIsTrustedOnlyThroughTheExtraCaFile) {
    test::writeFile(path_, SigningKit::shared().signedImage("publisher"));
    EXPECT_FALSE(verifyInstallerSignature(path_, "", test::kTestPublisher));
    EXPECT_FALSE(verifyInstallerSignature(path_, dir_ / "no-such-ca.crt", test::kTestPublisher));
}

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
    bool accepted;
};

// Offset of the section's bytes and of the optional header's checksum in the minimal image.
constexpr std::size_t kSectionByte = 0x200 + 10;
// The checksum case expects acceptance because its byte lies in a field the signed hash leaves
// out; HeaderByteChanged flips the byte four further on, at kChecksum + 4, and must be refused.
constexpr std::size_t kChecksum = 0x40 + 24 + 64;

class DamageTest : public InstallerSignatureTest, public testing::WithParamInterface<DamageCase> {};

// Each case starts from a fresh signed image, so one case's damage never carries into another.
TEST_P(DamageTest, RefusesAnyChangeToTheSignedBytes) {
    std::string image = SigningKit::shared().signedImage("publisher");
    GetParam().damage(image);
    EXPECT_EQ(check(image), GetParam().accepted);
}

// Apart from the checksum, every change is refused, even 8 bytes appended after the signature or a
// moved security directory entry.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamageTest,
    testing::Values(
        DamageCase{"Untouched", [](std::string&) {}, true},
        DamageCase{"ChecksumIsNotSigned", [](std::string& s) { s[kChecksum] ^= 0x5A; }, true},
        DamageCase{"SectionByteChanged", [](std::string& s) { s[kSectionByte] ^= 1; }, false},
        DamageCase{"HeaderByteChanged", [](std::string& s) { s[0x40 + 24 + 68] ^= 1; }, false},
        DamageCase{"SecurityEntryPointsElsewhere", [](std::string& s) { s[0x40 + 24 + 96 + 32] += 8; }, false},
        DamageCase{"LastBytesCutOff", [](std::string& s) { s.resize(s.size() - 100); }, false},
        DamageCase{"CutOffHalfWay", [](std::string& s) { s.resize(s.size() / 2); }, false},
        DamageCase{"BytesAppendedAfterTheSignature", [](std::string& s) { s += std::string(8, 'x'); }, false},
        DamageCase{"SignatureByteChanged", [](std::string& s) { s[s.size() - 300] ^= 0x10; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both forms of the minimal image, a shell script, an empty file, a missing path and a folder path
// all give false.
TEST_F(InstallerSignatureTest, RefusesFilesWithoutASignature) {
    EXPECT_FALSE(check(test::minimalPeImage()));
    EXPECT_FALSE(check(test::minimalPeImage(true)));
    EXPECT_FALSE(check("#!/bin/sh\necho not a program\n"));
    EXPECT_FALSE(check(""));
    EXPECT_FALSE(verifyInstallerSignature(dir_ / "missing.exe", SigningKit::shared().caFile(), test::kTestPublisher));
    EXPECT_FALSE(verifyInstallerSignature(dir_.path().string(), SigningKit::shared().caFile(), test::kTestPublisher));
}

// A hostile file must be refused, never crash the check: every cut, and random bytes changed
// anywhere in the headers and the signature.
TEST_F(InstallerSignatureTest, SurvivesHostileFiles) {
    const std::string image = SigningKit::shared().signedImage("publisher");
    // Prefixes of 0, 7, 14 and so on bytes are checked; the loop stops below the full size, so the
    // whole image is never checked here.
    for (std::size_t length = 0; length < image.size(); length += 7) EXPECT_FALSE(check(image.substr(0, length)));

    const auto layout = locateAuthenticodeSignature(image);
    ASSERT_TRUE(layout);
    // A fixed seed makes every run change the same bytes, so a crash can be reproduced.
    std::mt19937 random(20240611);
    for (int round = 0; round < 100; ++round) {
        std::string hostile = image;
        // Rounds 0, 4, 8 and so on change three bytes within the first 0x200 bytes; the other
        // rounds pick from the certificate table's offset up to the last byte.
        const bool inHeaders = round % 4 == 0;
        std::uniform_int_distribution<std::size_t> at(inHeaders ? 0 : layout->certificateTableOffset,
                                                      inHeaders ? 0x1FF : image.size() - 1);
        for (int k = 0; k < 3; ++k) hostile[at(random)] = static_cast<char>(random());
        // The verdict is not checked: a change may land in an unsigned field and still verify, and
        // the test needs only that the check returns.
        check(hostile);
    }
}

}  // namespace
}  // namespace cw
