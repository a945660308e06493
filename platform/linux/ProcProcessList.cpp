#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <string_view>

#include "platform/SystemProcessList.h"
#include "platform/UniqueHandle.h"

namespace cw {
namespace {

bool isProcessId(const char* name) {
    if (*name == '\0') return false;
    for (; *name != '\0'; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
    return true;
}

// Each process is seen by the target of /proc/PID/exe: its name and command line can be rewritten
// by the process itself (browser child processes do), the executable link cannot.
class ProcProcessList : public ProcessList {
public:
    std::vector<std::string> executableFileNames(std::size_t limit) override {
        std::vector<std::string> names;
        UniqueHandle<DIR, closedir> proc(opendir("/proc"));
        if (!proc) return names;
        std::size_t examined = 0;
        while (examined < limit) {
            const dirent* entry = readdir(proc.get());
            if (entry == nullptr) break;
            if (!isProcessId(entry->d_name)) continue;
            ++examined;
            const std::string link = std::string("/proc/") + entry->d_name + "/exe";
            char target[4096];
            const auto length = readlink(link.c_str(), target, sizeof target);
            // Kernel threads and other users' processes give no target: they are left out.
            if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) continue;
            std::string_view path(target, static_cast<std::size_t>(length));
            // An executable replaced by an update while it runs still counts as that program.
            constexpr std::string_view deleted = " (deleted)";
            if (path.ends_with(deleted)) path.remove_suffix(deleted.size());
            names.emplace_back(path.substr(path.find_last_of('/') + 1));
        }
        return names;
    }
};

}  // namespace

std::unique_ptr<ProcessList> makeSystemProcessList() { return std::make_unique<ProcProcessList>(); }

}  // namespace cw
