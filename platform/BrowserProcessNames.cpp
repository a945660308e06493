/*
 * Gives one executable name for each of Firefox, Internet Explorer and Chrome.
 */
#include "platform/BrowserProcessNames.h"

namespace cw {

BrowserProcessNames windowsBrowserProcessNames() { return {{"firefox.exe"}, {"iexplore.exe"}, {"chrome.exe"}}; }

}  // namespace cw
