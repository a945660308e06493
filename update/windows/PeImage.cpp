/*
 * Finds, in a PE file's raw bytes, the checksum field, the security directory entry and the
 * attribute certificate table. locateAuthenticodeSignature must succeed first. Its layout then
 * feeds authenticodeSignedData, which cuts the PKCS#7 blob out of the table's first entry, and
 * authenticodeDigestRanges, which splits the image around the excluded parts. All reads go through
 * readU16 or readU32, which give nothing rather than read past the end.
 */
#include "update/windows/PeImage.h"

#include <cstdint>

namespace cw {
namespace {

// The DOS header's 4-byte field at this offset gives where the PE signature starts.
constexpr std::size_t kLfanewOffset = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kOptionalHeaderSizeField = 16;  // within the file header
constexpr std::size_t kChecksumField = 64;            // within the optional header, PE32 and PE32+
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::size_t kSecurityDirectory = 4;
constexpr std::size_t kDirectoryEntrySize = 8;
// A WIN_CERTIFICATE entry opens with a 4-byte length, which counts these 8 bytes, then a 2-byte
// revision and a 2-byte type.
constexpr std::size_t kWinCertificateHeader = 8;
constexpr std::uint16_t kWinCertRevision2 = 0x0200;
constexpr std::uint16_t kWinCertTypePkcsSignedData = 0x0002;

// Little-endian reads that refuse to look past the end of the image.
std::optional<std::uint32_t> readU16(std::string_view s, std::size_t at) {
    if (at > s.size() || s.size() - at < 2) return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}

std::optional<std::uint32_t> readU32(std::string_view s, std::size_t at) {
    const auto low = readU16(s, at);
    const auto high = low ? readU16(s, at + 2) : std::nullopt;
    if (!high) return std::nullopt;
    return *low | *high << 16;
}

}  // namespace

std::optional<AuthenticodeLayout> locateAuthenticodeSignature(std::string_view image) {
    // The size test guarantees that the lfanew read below succeeds, hence the plain dereference.
    if (image.size() < kLfanewOffset + 4 || image.substr(0, 2) != "MZ") return std::nullopt;
    const std::size_t peHeader = *readU32(image, kLfanewOffset);
    if (peHeader > image.size() || image.size() - peHeader < 4 ||
        image.substr(peHeader, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;

    const std::size_t fileHeader = peHeader + 4;
    const auto optionalSize = readU16(image, fileHeader + kOptionalHeaderSizeField);
    const std::size_t optionalHeader = fileHeader + kFileHeaderSize;
    if (!optionalSize || optionalHeader > image.size() || image.size() - optionalHeader < *optionalSize)
        return std::nullopt;

    const auto magic = readU16(image, optionalHeader);
    std::size_t directories = 0;
    // Data directories begin 96 bytes (PE32) or 112 bytes (PE32+) into the optional header, and
    // their count sits in the 4 bytes just before them.
    if (magic == kMagicPe32) {
        directories = 96;
    } else if (magic == kMagicPe32Plus) {
        directories = 112;
    } else {
        return std::nullopt;
    }
    const auto directoryCount = readU32(image, optionalHeader + directories - 4);
    const std::size_t securityEnd = directories + (kSecurityDirectory + 1) * kDirectoryEntrySize;
    // Entry 4 must exist and end inside the optional header, which lies inside the image, so both
    // reads of it below succeed. For PE32 this needs an optional header of at least 136 bytes.
    if (!directoryCount || *directoryCount <= kSecurityDirectory || *optionalSize < securityEnd) return std::nullopt;

    AuthenticodeLayout layout;
    layout.checksumOffset = optionalHeader + kChecksumField;
    layout.securityEntryOffset = optionalHeader + directories + kSecurityDirectory * kDirectoryEntrySize;
    // The security directory holds a file offset, not an address in memory.
    const std::uint64_t tableOffset = *readU32(image, layout.securityEntryOffset);
    const std::uint64_t tableSize = *readU32(image, layout.securityEntryOffset + 4);
    if (tableOffset == 0 || tableSize < kWinCertificateHeader) return std::nullopt;
    // The table must start after the security entry, which keeps the lengths in
    // authenticodeDigestRanges from going negative.
    if (tableOffset < layout.securityEntryOffset + kDirectoryEntrySize) return std::nullopt;
    // Both values come from 32-bit reads, so their 64-bit sum cannot wrap.
    if (tableOffset + tableSize != image.size()) return std::nullopt;
    layout.certificateTableOffset = static_cast<std::size_t>(tableOffset);
    layout.certificateTableSize = static_cast<std::size_t>(tableSize);
    return layout;
}

std::optional<std::string_view> authenticodeSignedData(std::string_view image, const AuthenticodeLayout& layout) {
    const std::string_view table = image.substr(layout.certificateTableOffset, layout.certificateTableSize);
    const auto length = readU32(table, 0);
    const auto revision = readU16(table, 4);
    const auto type = readU16(table, 6);
    if (!length || !revision || !type) return std::nullopt;
    if (*revision != kWinCertRevision2 || *type != kWinCertTypePkcsSignedData) return std::nullopt;
    // Example: a length of 1008 yields the 1000 bytes after the header.
    if (*length <= kWinCertificateHeader || *length > table.size()) return std::nullopt;
    return table.substr(kWinCertificateHeader, *length - kWinCertificateHeader);
}

// Example for PE32 with the PE header at 0x80: the optional header is at 0x98, the checksum at
// 0xD8 and the security entry at 0x118, giving the ranges [0, 0xD8), [0xDC, 0x118) and [0x120,
// table offset).
std::array<std::string_view, 3> authenticodeDigestRanges(std::string_view image, const AuthenticodeLayout& layout) {
    const std::size_t afterChecksum = layout.checksumOffset + 4;
    const std::size_t afterEntry = layout.securityEntryOffset + kDirectoryEntrySize;
    return {image.substr(0, layout.checksumOffset),
            image.substr(afterChecksum, layout.securityEntryOffset - afterChecksum),
            image.substr(afterEntry, layout.certificateTableOffset - afterEntry)};
}

}  // namespace cw
