#pragma once

#include <string>

namespace cw::test {

// The bytes of a small but well-formed PE program: DOS header, PE header, optional header with
// 16 data directories and one 512-byte section; 1024 bytes in all, no signature.
std::string minimalPeImage(bool pe32Plus = false);

}  // namespace cw::test
