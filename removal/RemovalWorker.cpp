#include "removal/RemovalWorker.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "removal/CountSentence.h"
#include "removal/OpenStores.h"
#include "removal/RemovalBackup.h"

namespace cw {

namespace {

// How a run ended: all tracking records handled, stopped on a failure, or the window went away.
enum class Outcome { Done, Failed, Abandoned };

// What became of the tracking cookies of one run.
struct Tally {
    std::int32_t removed = 0;
    std::int32_t changed = 0;      // gone or changed since they were listed; left alone
    std::int32_t undeletable = 0;  // kept because their cookie file could not be deleted
    std::int32_t sharedStore = 0;  // kept because their store has more than one name
    std::int32_t sharedFile = 0;   // kept because their cookie file holds cookies that are not tracking
    std::int32_t kept = 0;         // their sites are on the user's keep list
};

std::int64_t unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string removalSummary(const Tally& tally) {
    return "Removed " + std::to_string(tally.removed) +
           (tally.removed == 1 ? " tracking cookie." : " tracking cookies.") +
           countSentence(tally.changed, " had changed since it was listed and was left alone.",
                         " had changed since they were listed and were left alone.") +
           countSentence(tally.undeletable, " could not be removed: its cookie file could not be deleted.",
                         " could not be removed: their cookie files could not be deleted.") +
           countSentence(tally.sharedStore,
                         " was left: its cookie store has more than one name (a hard link), so it is only read.",
                         " were left: their cookie stores have more than one name (a hard link), so they are only "
                         "read.") +
           countSentence(tally.sharedFile, " was left: its cookie file also holds cookies that are not tracking.",
                         " were left: their cookie files also hold cookies that are not tracking.") +
           countSentence(tally.kept, " kept at your request.", " kept at your request.");
}

// Internet Explorer cookie files, deleted by their whole path. Several cookies share a file: the
// ones after the first count as removed with it. A file is deleted only when every live cookie in
// it is tracking: deleting it would take the others with it.
class CookieFiles {
public:
    enum class Result { Removed, Gone, Failed, Shared };

    explicit CookieFiles(const CookieTable& table) : table_(table) {}

    Result remove(const std::string& path) {
        if (deleted_.contains(path)) return Result::Removed;
        if (holdsOtherCookies(path)) return Result::Shared;
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) return Result::Gone;
        if (std::filesystem::remove(path, error)) {
            deleted_.insert(path);
            return Result::Removed;
        }
        return error ? Result::Failed : Result::Gone;
    }

private:
    // Looked up when the first file is met: a table without Internet Explorer cookies pays nothing.
    bool holdsOtherCookies(const std::string& path) {
        if (!kept_) {
            kept_.emplace();
            for (const auto id : table_.allRecords()) {
                const CookieRecord record = table_.record(id);
                if (const auto* file = std::get_if<IeFileKey>(&record.key);
                    file && record.severity != Severity::Tracking)
                    kept_->insert(file->path);
            }
        }
        return kept_->contains(path);
    }

    const CookieTable& table_;
    std::set<std::string> deleted_;
    std::optional<std::set<std::string>> kept_;  // files holding a live cookie that is not tracking
};

}  // namespace

RemovalWorker::RemovalWorker(RemovalContext context) : context_(std::move(context)) {}

void RemovalWorker::start() {
    thread_.start([this] { run(); });
}

void RemovalWorker::run() {
    auto& table = context_.table;
    OpenStores stores(table);

    Outcome outcome = Outcome::Done;
    std::string failure;
    Tally tally;
    std::optional<RemovalBackup> backup;
    context_.backupPath.clear();
    try {
        table.markKept([this](std::string_view host) { return context_.keep.covers(host); });
        const auto tracking = table.trackingRecords();
        std::vector<RecordId> toRemove;
        std::copy_if(tracking.begin(), tracking.end(), std::back_inserter(toRemove),
                     [&](RecordId id) { return !table.record(id).kept; });
        backup.emplace(context_.backupFolder, unixSeconds(), table, toRemove, stores);
        std::int32_t handled = 0;
        CookieFiles files(table);
        for (const auto id : tracking) {
            if (thread_.stopRequested()) {
                outcome = Outcome::Abandoned;
                break;
            }
            ++handled;
            const CookieRecord& record = table.record(id);
            const StoreKey& key = record.key;
            bool found = true;              // the cookie was still there to remove
            std::int32_t* stays = nullptr;  // where a cookie left in place is counted
            if (record.kept) {
                stays = &tally.kept;
            } else if (const auto* file = std::get_if<IeFileKey>(&key)) {
                const auto result = files.remove(file->path);
                found = result != CookieFiles::Result::Gone;
                if (result == CookieFiles::Result::Failed) stays = &tally.undeletable;
                if (result == CookieFiles::Result::Shared) stays = &tally.sharedFile;
            } else if (CookieStore& store = stores.of(record); store.shared()) {
                stays = &tally.sharedStore;
            } else if (const auto* row = std::get_if<ChromeRowKey>(&key)) {
                found = store.deleteChromeCookie(*row);
            } else {
                found = store.deleteFirefoxCookie(std::get<FirefoxRowKey>(key));
            }
            if (stays != nullptr) {
                // It stays, and stays listed.
                ++*stays;
            } else {
                if (found) backup->removed(id);
                ++(found ? tally.removed : tally.changed);
                // A cookie that has gone or changed is no longer the one listed either.
                table.remove(id);
            }
            context_.progressIndex = handled;
            context_.main.synchronize(context_.showRemovalProgress);
        }
    } catch (const MainThreadGone&) {
        outcome = Outcome::Abandoned;
    } catch (const RemovalBackup::Failure& error) {
        outcome = Outcome::Failed;
        failure = std::string(error.what()) + " No cookie was removed.";
    } catch (const std::exception& error) {
        outcome = Outcome::Failed;
        failure = error.what();
    }

    stores.closeAll();
    if (backup) {
        if (auto path = backup->finish()) context_.backupPath = std::move(*path);
    }
    if (outcome == Outcome::Abandoned || thread_.stopRequested()) return;

    bool undo = false;
    if (outcome == Outcome::Failed) {
        showFromWorker(context_.boxes, failure, "Error", MessageIcon::Error);
    } else if (tally.removed > 0 && !context_.backupPath.empty()) {
        undo = undoAskedFromWorker(context_.boxes, removalSummary(tally), "Crumbwarden", MessageIcon::Information);
    } else if (tally.removed + tally.changed + tally.undeletable + tally.sharedStore + tally.sharedFile > 0) {
        showFromWorker(context_.boxes, removalSummary(tally), "Crumbwarden", MessageIcon::Information);
    }
    try {
        context_.main.synchronize(context_.removalFinished);
        if (undo) context_.main.synchronize(context_.undoRequested);
    } catch (const MainThreadGone&) {
        // The window has closed; nothing is left to tell it.
    } catch (const std::exception& error) {
        showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
}

}  // namespace cw
