#include "platform/BrowserProcessNames.h"

namespace cw {

// Firefox runs as firefox or firefox-bin (firefox-esr on some distributions); Google Chrome's
// binary is /opt/google/chrome/chrome. There is no Internet Explorer here.
BrowserProcessNames platformBrowserProcessNames() {
    return {{"firefox", "firefox-bin", "firefox-esr"}, {}, {"chrome"}};
}

}  // namespace cw
