/*
 * Assembles a 1024-byte PE image in memory: 512 bytes of headers followed by one 512-byte code
 * section, in either PE32 or PE32+ form. put() writes each field at a fixed offset, and pe32Plus
 * chooses the offsets and widths that differ between the two formats.
 */
#include "MinimalPe.h"

#include <cstdint>

namespace cw::test {
namespace {

// Writes the low bytes of value, least significant first; at plus bytes must lie inside image,
// because operator[] does no bounds check.
void put(std::string& image, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) image[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string minimalPeImage(bool pe32Plus) {
    constexpr std::size_t kPeHeader = 0x40;
    // The file header follows the four signature bytes and is 20 bytes long, so the optional
    // header starts at 0x40 + 24 = 88.
    constexpr std::size_t kOptionalHeader = kPeHeader + 4 + 20;
    constexpr std::size_t kHeadersSize = 0x200;
    constexpr std::size_t kSectionSize = 0x200;
    const std::size_t optionalSize = pe32Plus ? 240 : 224;  // fixed fields plus 16 directories

    std::string image(kHeadersSize + kSectionSize, '\0');
    image[0] = 'M', image[1] = 'Z';
    put(image, 0x3C, kPeHeader, 4);
    image.replace(kPeHeader, 4, std::string("PE\0\0", 4));

    const std::size_t file = kPeHeader + 4;
    put(image, file + 0, pe32Plus ? 0x8664 : 0x14C, 2);  // machine
    put(image, file + 2, 1, 2);                          // one section
    put(image, file + 16, optionalSize, 2);
    put(image, file + 18, pe32Plus ? 0x0022 : 0x0102, 2);  // executable

    const std::size_t o = kOptionalHeader;
    put(image, o + 0, pe32Plus ? 0x20B : 0x10B, 2);
    put(image, o + 4, kSectionSize, 4);  // size of code
    put(image, o + 16, 0x1000, 4);       // entry point
    put(image, o + 20, 0x1000, 4);       // base of code
    // PE32+ keeps an 8-byte image base at offset 24, while PE32 has a 4-byte base-of-data field
    // there and a 4-byte image base at 28.
    if (pe32Plus) {
        put(image, o + 24, 0x140000000, 8);
    } else {
        put(image, o + 28, 0x400000, 4);
    }
    put(image, o + 32, 0x1000, 4);  // section alignment
    put(image, o + 36, 0x200, 4);   // file alignment
    put(image, o + 40, 6, 2);       // operating system version
    put(image, o + 48, 6, 2);       // subsystem version
    put(image, o + 56, 0x2000, 4);  // size of image
    put(image, o + 60, kHeadersSize, 4);
    put(image, o + 68, 2, 2);  // GUI subsystem
    if (pe32Plus) {
        put(image, o + 72, 0x100000, 8), put(image, o + 80, 0x1000, 8);
        put(image, o + 88, 0x100000, 8), put(image, o + 96, 0x1000, 8);
        put(image, o + 108, 16, 4);
    } else {
        put(image, o + 72, 0x100000, 4), put(image, o + 76, 0x1000, 4);
        put(image, o + 80, 0x100000, 4), put(image, o + 84, 0x1000, 4);
        put(image, o + 92, 16, 4);
    }

    // The section header follows the optional header: 88 + 224 = 312 for PE32 and 88 + 240 = 328
    // for PE32+, both well inside the 512 header bytes.
    const std::size_t section = o + optionalSize;
    image.replace(section, 5, ".text");
    put(image, section + 8, kSectionSize, 4);   // virtual size
    put(image, section + 12, 0x1000, 4);        // virtual address
    put(image, section + 16, kSectionSize, 4);  // size of raw data
    put(image, section + 20, kHeadersSize, 4);  // pointer to raw data
    put(image, section + 36, 0x60000020, 4);    // code, execute, read

    image[kHeadersSize] = static_cast<char>(0xC3);  // ret
    // Every byte after the first gets i * 7 modulo 256, so the section's contents are not all
    // zero.
    for (std::size_t i = 1; i < kSectionSize; ++i) image[kHeadersSize + i] = static_cast<char>(i * 7);
    return image;
}

}  // namespace cw::test
