#pragma once

#include <QPixmap>

namespace cw {

// A picture of the window's resources, ":/pictures/<name>.png" or ":/pictures/<name>_<state>.png".
QPixmap picture(const char* name, const char* state = nullptr);

}  // namespace cw
