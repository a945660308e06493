#include "removal/CookieRemoval.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/FileIdentity.h"
#include "removal/CountSentence.h"
#include "removal/IeCookieFileRemoval.h"
#include "removal/OpenStores.h"
#include "removal/RemovalBackup.h"
#include "removal/ShortTransactions.h"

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

// The engine's messages end without a full stop.
std::string sentence(std::string text) {
    if (!text.ends_with('.')) text += '.';
    return text;
}

// What a run that failed did before it stopped, and what it left of the cookies it meant to remove.
std::string stopSentence(const RemovalTally& tally) {
    const std::string removed =
        tally.removed == 0 ? std::string(" No cookie was removed")
                           : " Removed " + std::to_string(tally.removed) +
                                 (tally.removed == 1 ? " tracking cookie" : " tracking cookies") + " before it";
    if (tally.stopped == 0) return removed + ".";
    return removed + ";" +
           countSentence(tally.stopped, " tracking cookie was left in place and stays listed.",
                         " tracking cookies were left in place and stay listed.");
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
    std::size_t toRemoveCount = 0;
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
        toRemoveCount = toRemove.size();
        backup.emplace(settings.backupFolder, unixSeconds(), table, toRemove, stores);

        // What a cookie's deletion means once it holds: removed, or found gone or changed.
        const auto settle = [&](RecordId id, bool found) {
            if (found) backup->removed(id);
            ++(found ? tally.removed : tally.changed);
            // A cookie that has gone or changed is no longer the one listed either.
            table.remove(id);
        };
        // The rows the open transaction deleted or found gone, settled when it is committed.
        std::vector<std::pair<RecordId, bool>> pending;
        ShortTransactions transactions(settings.transactionTime, [&] {
            for (const auto& [id, found] : pending) settle(id, found);
            pending.clear();
        });
        std::size_t handled = 0;
        IeCookieFileRemoval files(table);
        for (const auto id : tracking) {
            if (callbacks.isCancelled()) {
                result.outcome = PhaseOutcome::Cancelled;
                break;
            }
            ++handled;
            const CookieRecord record = table.record(id);
            const StoreKey& key = record.key;
            if (record.kept) {
                ++tally.kept;
            } else if (const auto* file = std::get_if<IeFileKey>(&key)) {
                // No store's transaction stays open while files are deleted.
                transactions.commit();
                const auto removed = files.remove(file->path);
                if (removed == IeCookieFileRemoval::Result::Failed) {
                    ++tally.undeletable;
                } else if (removed == IeCookieFileRemoval::Result::Shared) {
                    ++tally.sharedFile;
                } else {
                    settle(id, removed == IeCookieFileRemoval::Result::Removed);
                }
            } else if (CookieStore& store = stores.of(record); store.shared()) {
                ++tally.sharedStore;
            } else {
                transactions.enter(store.session());
                pending.emplace_back(id, store.deleteCookie(key));
            }
            callbacks.report(handled, tracking.size());
        }
        transactions.commit();
    } catch (const RemovalBackup::Failure& error) {
        result.outcome = PhaseOutcome::Failed;
        result.failure = std::string(error.what()) + " No cookie was removed.";
    } catch (const std::exception& error) {
        // The open transaction has been rolled back: its cookies are in their stores, still listed.
        result.outcome = PhaseOutcome::Failed;
        tally.stopped = static_cast<std::int32_t>(toRemoveCount) -
                        (tally.removed + tally.changed + tally.undeletable + tally.sharedFile);
        result.failure = sentence(error.what()) + stopSentence(tally);
    }

    stores.closeAll();
    if (backup) {
        if (auto path = backup->finish()) result.backupPath = std::move(*path);
    }
    return result;
}

}  // namespace cw
