#pragma once

#include <memory>

#include "platform/ProcessList.h"

namespace cw {

// The operating system's list of running processes.
std::unique_ptr<ProcessList> makeSystemProcessList();

}  // namespace cw
