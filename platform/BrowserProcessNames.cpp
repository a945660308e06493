#include "platform/BrowserProcessNames.h"

namespace cw {

BrowserProcessNames WindowsBrowserProcessNames() { return {{"firefox.exe"}, {"iexplore.exe"}, {"chrome.exe"}}; }

}  // namespace cw
