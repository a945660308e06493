#pragma once

#include <functional>
#include <string>

namespace cw::test {

// Runs an action that reads or writes the file at path on a thread of its own and says whether it
// ended without waiting on the file, so that a FIFO that would hold the reader fails the test
// instead of hanging it. What the action raises is its own business. A reader held anyway is let go
// by a writer opening the FIFO, so that the test can end.
bool endsWithoutWaiting(const std::string& path, const std::function<void()>& action);

}  // namespace cw::test
