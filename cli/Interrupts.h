#pragma once

namespace cw::cli {

// From now on Ctrl-C (SIGINT) and SIGTERM ask the run in hand to stop at its next safe point
// rather than ending the program; a second one ends it at once, as usual.
void catchInterrupts();

// Whether an interrupt has come since catchInterrupts.
bool interrupted();

}  // namespace cw::cli
