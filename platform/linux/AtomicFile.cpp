/*
 * Writes a file by filling, syncing and closing a temporary file beside it and then renaming it
 * over the target, so the target holds either its old content or the whole new content; the folder
 * is synced after the rename. Reading and link resolution share refuseLinkToNowhere, which turns a
 * missing path that lies behind a dangling symbolic link into an error naming that link, instead
 * of plain absence. A Descriptor closes each descriptor on every exit path, and every failure
 * after the temporary file exists unlinks it.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/TextFile.h"

namespace cw {
namespace {

// The message holds the operation, the quoted path and the text of the errno value, such as:
// cannot write "a/b" (No space left on device).
std::runtime_error failure(const std::string& what, const std::string& path, int error) {
    return std::runtime_error(what + " \"" + path + "\" (" + std::strerror(error) + ").");
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// A path that does not exist may lie behind a link that leads nowhere, to the file itself or to a
// folder above it: the nearest part of the path that exists says which.
void refuseLinkToNowhere(const std::filesystem::path& path) {
    // Walks from the path up through its parents; a relative single name has an empty parent,
    // which ends the loop.
    for (std::filesystem::path part = path; !part.empty(); part = part.parent_path()) {
        struct stat status {};
        // A part that lstat cannot see does not exist, so its parent is tried next; the root is
        // its own parent, and returning there keeps the loop from spinning.
        if (::lstat(part.c_str(), &status) != 0) {
            if (part == part.parent_path()) return;
            continue;
        }
        // The nearest existing part decides: if it is no link, or a link whose target stat
        // reaches, the path is simply absent and nothing is raised.
        if (!S_ISLNK(status.st_mode) || ::stat(part.c_str(), &status) == 0) return;
        std::error_code ignored;
        throw std::runtime_error("\"" + part.string() + "\" is a link to \"" +
                                 std::filesystem::read_symlink(part, ignored).string() + "\", which does not exist.");
    }
}

}  // namespace

void replaceFileContent(const std::string& path, std::string_view bytes, const std::function<void()>& beforeRename) {
    const std::filesystem::path target(path);
    std::error_code ignored;
    // A folder that cannot be made is not reported here; mkstemp then fails and reports its own
    // errno.
    std::filesystem::create_directories(target.parent_path(), ignored);
    // mkstemp replaces the six X characters in place, so temporary then holds the real name; it
    // lies in the target's folder, so the rename stays within one file system.
    std::string temporary = path + ".XXXXXX";
    Descriptor file(mkstemp(temporary.data()));  // 0600, created exclusively
    if (file.get() < 0) throw failure("cannot write", path, errno);
    const auto fail = [&](int error) {
        unlink(temporary.c_str());
        return failure("cannot write", path, error);
    };
    // write may take fewer bytes than asked, so the loop goes on from the count written and
    // retries a call interrupted by a signal.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fail(errno);
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the name points at it; closing through Descriptor::close
    // catches a failing close, and leaves -1 so the destructor does not close again.
    if (fsync(file.get()) != 0 || file.close() != 0) throw fail(errno);
    // The hook runs once the new content is on disk and before it replaces the target; if it
    // throws, the temporary file goes, the exception passes on and the target is untouched.
    if (beforeRename) {
        try {
            beforeRename();
        } catch (...) {
            unlink(temporary.c_str());
            throw;
        }
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) throw fail(errno);
    // The new name reaches the disk with the folder.
    Descriptor folder(open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened or synced is not reported, since the rename has already taken
    // effect.
    if (folder.get() >= 0) fsync(folder.get());
}

std::optional<std::string> readFileIfPresent(const std::string& path, std::size_t maxBytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // Any stat failure other than absence is raised; absence may still be a dangling link,
        // which refuseLinkToNowhere raises.
        if (errno != ENOENT) throw failure("cannot read", path, errno);
        refuseLinkToNowhere(path);
        return std::nullopt;
    }
    // An existing path is read in full through TextFileReader, which refuses anything that is not
    // a regular file or is larger than maxBytes.
    return TextFileReader(path, maxBytes).readRest();
}

std::string fileBehindLinks(const std::string& path) {
    std::error_code error;
    // A path that is no link is returned unchanged, but the folders above it are checked so that a
    // dangling link among them is reported.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        refuseLinkToNowhere(std::filesystem::path(path).parent_path());
        return path;
    }
    const auto target = std::filesystem::canonical(path, error);
    if (error) {
        // The dangling-link message is raised first when it applies; otherwise the error from
        // canonical is.
        refuseLinkToNowhere(path);
        throw failure("cannot follow the link", path, error.value());
    }
    return target.string();
}

}  // namespace cw
