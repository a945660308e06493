/*
 * Deletes Internet Explorer cookie files during a removal. Deleted paths are remembered, so later
 * cookies in the same file count as removed. A file holding any non-tracking cookie of the table
 * is refused as Shared.
 */
#include "removal/IeCookieFileRemoval.h"

#include <filesystem>
#include <system_error>

namespace cw {

IeCookieFileRemoval::Result IeCookieFileRemoval::remove(const std::string& path) {
    if (deleted_.contains(path)) return Result::Removed;
    if (holdsOtherCookies(path)) return Result::Shared;
    std::error_code error;
    // A directory at the path is reported Gone and never removed.
    if (std::filesystem::is_directory(path, error)) return Result::Gone;
    if (std::filesystem::remove(path, error)) {
        deleted_.insert(path);
        return Result::Removed;
    }
    // remove returns false with no error when nothing was there.
    return error ? Result::Failed : Result::Gone;
}

// Looked up when the first file is met: a table without Internet Explorer cookies pays nothing.
bool IeCookieFileRemoval::holdsOtherCookies(const std::string& path) {
    if (!kept_) {
        kept_.emplace();
        for (const auto id : table_.allRecords()) {
            if (table_.severityOf(id) == Severity::Tracking) continue;
            const CookieRecord record = table_.record(id);
            if (const auto* file = std::get_if<IeFileKey>(&record.key)) kept_->insert(file->path);
        }
    }
    return kept_->contains(path);
}

}  // namespace cw
