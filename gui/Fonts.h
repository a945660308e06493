#pragma once

namespace cw {

// Makes Tahoma available where the system has a copy that is not installed as a system font
// (Debian's fonts-wine); otherwise "Tahoma" falls back to the nearest sans font.
void loadProgramFonts();

}  // namespace cw
