#include "platform/UpdateStyle.h"

namespace cw {

// The distribution's package manager owns what is installed: the program never installs itself.
UpdateStyle platformUpdateStyle() { return UpdateStyle::Notice; }

}  // namespace cw
