#pragma once

#include <QIcon>

namespace cw {

// A picture of the window's resources, ":/pictures/<name>.png" or ":/pictures/<name>_<state>.png",
// with its twice-as-large drawing ("...@2x.png") beside it where there is one, so a screen with a
// device pixel ratio above 1 shows it sharp.
QIcon picture(const char* name, const char* state = nullptr);

}  // namespace cw
