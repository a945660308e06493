#include "removal/CookieRemoval.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "removal/CookieStore.h"

namespace cw {

namespace {

// " 1 <one>" or " N <many>", nothing for none.
std::string countSentence(std::int32_t count, const char* one, const char* many) {
    if (count == 0) return {};
    // Appended step by step: GCC 12 sees a false overlap in " " + std::to_string(...) when optimising.
    std::string sentence = " ";
    sentence += std::to_string(count);
    sentence += count == 1 ? one : many;
    return sentence;
}

// Internet Explorer cookie files, deleted by their whole path. Several cookies share a file: the
// ones after the first count as removed with it.
class CookieFiles {
public:
    enum class Result { Removed, Gone, Failed };

    Result remove(const std::string& path) {
        if (deleted_.contains(path)) return Result::Removed;
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) return Result::Gone;
        if (std::filesystem::remove(path, error)) {
            deleted_.insert(path);
            return Result::Removed;
        }
        return error ? Result::Failed : Result::Gone;
    }

private:
    std::set<std::string> deleted_;
};

// The table's cookie databases, each opened for deleting when its first row is deleted.
class OpenStores {
public:
    explicit OpenStores(const CookieTable& table) : table_(table), open_(table.stores().size()) {}

    CookieStore& of(const CookieRecord& record) {
        const StoreLocation* location = table_.storeOf(record);
        if (location == nullptr) throw std::runtime_error("The cookie's store is unknown, so it cannot be removed.");
        auto& store = open_[record.store];
        if (!store) store = std::make_unique<CookieStore>(location->path);
        return *store;
    }

private:
    const CookieTable& table_;
    std::vector<std::unique_ptr<CookieStore>> open_;
};

}  // namespace

std::string RemovalResult::summary() const {
    return "Removed " + std::to_string(tally.removed) +
           (tally.removed == 1 ? " tracking cookie." : " tracking cookies.") +
           countSentence(tally.changed, " had changed since it was listed and was left alone.",
                         " had changed since they were listed and were left alone.") +
           countSentence(tally.undeletable, " could not be removed: its cookie file could not be deleted.",
                         " could not be removed: their cookie files could not be deleted.");
}

RemovalResult removeTrackingCookies(CookieTable& table, const PhaseCallbacks& callbacks) {
    RemovalResult result;
    auto& tally = result.tally;
    OpenStores stores(table);
    try {
        CookieFiles files;
        const auto tracking = table.trackingRecords();
        std::size_t handled = 0;
        for (const auto id : tracking) {
            if (callbacks.isCancelled()) {
                result.outcome = PhaseOutcome::Cancelled;
                break;
            }
            ++handled;
            const CookieRecord& record = table.record(id);
            const StoreKey& key = record.key;
            bool found = true;   // the cookie was still there to remove
            bool stays = false;  // its cookie file could not be deleted
            if (const auto* file = std::get_if<IeFileKey>(&key)) {
                const auto removed = files.remove(file->path);
                found = removed != CookieFiles::Result::Gone;
                stays = removed == CookieFiles::Result::Failed;
            } else if (const auto* row = std::get_if<ChromeRowKey>(&key)) {
                found = stores.of(record).deleteChromeCookie(*row);
            } else {
                found = stores.of(record).deleteFirefoxCookie(std::get<FirefoxRowKey>(key));
            }
            if (stays) {
                ++tally.undeletable;
            } else {
                ++(found ? tally.removed : tally.changed);
                // A cookie that has gone or changed is no longer the one listed either.
                table.remove(id);
            }
            callbacks.report(handled, tracking.size());
        }
    } catch (const std::exception& error) {
        result.outcome = PhaseOutcome::Failed;
        result.failure = error.what();
    }
    return result;
}

}  // namespace cw
