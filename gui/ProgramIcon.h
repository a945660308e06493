#pragma once

#include <QIcon>

namespace cw {

// The desktop entry's id, which also names the installed icon.
inline constexpr const char* kDesktopId = "io.github.crumbwarden.Crumbwarden";

// The program's icon for its windows: the desktop theme's, as installed beside the desktop entry,
// else the copy in the resources (a program run from its build folder).
QIcon programIcon();

}  // namespace cw
