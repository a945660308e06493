#include "removal/CookieRemoval.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/FileIdentity.h"
#include "removal/CountSentence.h"
#include "removal/IeCookieFileRemoval.h"
#include "removal/OpenStores.h"
#include "removal/RemovalBackup.h"

namespace cw {

namespace {

std::int64_t unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string summaryOf(const RemovalTally& tally) {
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

}  // namespace

bool RemovalResult::hasSummary() const {
    // A run that left every tracking cookie on the keep list still says so.
    return tally.removed + tally.changed + tally.undeletable + tally.sharedStore + tally.sharedFile + tally.kept > 0;
}

std::string RemovalResult::summary() const { return summaryOf(tally); }

bool storeIsOnlyRead(const CookieTable& table, const CookieRecord& record) {
    const StoreLocation* store = table.storeOf(record);
    if (store == nullptr) return false;
    const auto identity = regularFileIdentity(store->path);
    return identity && identity->links > 1;
}

RemovalResult removeTrackingCookies(CookieTable& table, const RemovalSettings& settings,
                                    const PhaseCallbacks& callbacks) {
    RemovalResult result;
    auto& tally = result.tally;
    OpenStores stores(table);
    std::optional<RemovalBackup> backup;
    try {
        markKeptSites(table, settings.keep);
        const auto tracking = table.trackingRecords();
        std::vector<RecordId> toRemove;
        // A kept cookie stays, and so does a row of a store that is only read: neither is backed up.
        std::copy_if(tracking.begin(), tracking.end(), std::back_inserter(toRemove), [&](RecordId id) {
            if (table.isKept(id)) return false;
            const CookieRecord record = table.record(id);
            return std::holds_alternative<IeFileKey>(record.key) || !stores.of(record).shared();
        });
        backup.emplace(settings.backupFolder, unixSeconds(), table, toRemove, stores);
        std::size_t handled = 0;
        IeCookieFileRemoval files(table);
        for (const auto id : tracking) {
            if (callbacks.isCancelled()) {
                result.outcome = PhaseOutcome::Cancelled;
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
                const auto removed = files.remove(file->path);
                found = removed != IeCookieFileRemoval::Result::Gone;
                if (removed == IeCookieFileRemoval::Result::Failed) stays = &tally.undeletable;
                if (removed == IeCookieFileRemoval::Result::Shared) stays = &tally.sharedFile;
            } else if (CookieStore& store = stores.of(record); store.shared()) {
                stays = &tally.sharedStore;
            } else {
                found = store.deleteCookie(key);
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
            callbacks.report(handled, tracking.size());
        }
    } catch (const RemovalBackup::Failure& error) {
        result.outcome = PhaseOutcome::Failed;
        result.failure = std::string(error.what()) + " No cookie was removed.";
    } catch (const std::exception& error) {
        result.outcome = PhaseOutcome::Failed;
        result.failure = error.what();
    }

    stores.closeAll();
    if (backup) {
        if (auto path = backup->finish()) result.backupPath = std::move(*path);
    }
    return result;
}

}  // namespace cw
