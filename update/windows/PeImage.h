#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace cw {

// Where a PE file keeps the parts that an Authenticode signature leaves out of its digest.
struct AuthenticodeLayout {
    std::size_t checksumOffset = 0;          // optional header's CheckSum, 4 bytes
    std::size_t securityEntryOffset = 0;     // data directory 4 (security), 8 bytes
    std::size_t certificateTableOffset = 0;  // the attribute certificate table, up to the end of the file
    std::size_t certificateTableSize = 0;
};

// Finds the signature's place in a PE image (PE32 or PE32+). Nothing when the bytes are no PE
// image, carry no certificate table, or any header or the table lies outside the image, or
// the table is not the last thing in the file (bytes appended after a signature are refused).
std::optional<AuthenticodeLayout> locateAuthenticodeSignature(std::string_view image);

// The PKCS#7 SignedData of the table's first entry: a WIN_CERTIFICATE of revision 2.0 and type
// PKCS_SIGNED_DATA. Nothing when the entry is of another kind or does not fit in the table.
std::optional<std::string_view> authenticodeSignedData(std::string_view image, const AuthenticodeLayout& layout);

// The three stretches of the image that the Authenticode digest covers, in order: everything
// but the checksum, the security directory entry and the certificate table itself.
std::array<std::string_view, 3> authenticodeDigestRanges(std::string_view image, const AuthenticodeLayout& layout);

}  // namespace cw
