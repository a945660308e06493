#include "removal/RemovalWorker.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/Paths.h"
#include "removal/CookieStore.h"

namespace cw {

namespace {

// How a run ended: all tracking records handled, stopped on a failure, or the window went away.
enum class Outcome { Done, Failed, Abandoned };

// An Internet Explorer cookie file; one that is already gone or cannot be deleted is passed over.
void deleteCookieFile(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored)) std::filesystem::remove(path, ignored);
}

}  // namespace

RemovalWorker::RemovalWorker(RemovalContext context) : context_(std::move(context)) {}

void RemovalWorker::start() {
    thread_.start([this] { run(); });
}

void RemovalWorker::run() {
    auto& table = context_.table;
    std::optional<CookieStore> chrome;
    std::optional<CookieStore> firefox;
    if (context_.chromeFound) chrome.emplace(joinPath(context_.chromeProfileDir, "Cookies"));
    if (context_.firefoxFound) firefox.emplace(joinPath(context_.firefoxProfileDir, "cookies.sqlite"));

    Outcome outcome = Outcome::Done;
    std::string failure;
    try {
        std::int32_t handled = 0;
        for (const auto id : table.trackingRecords()) {
            if (thread_.stopRequested()) {
                outcome = Outcome::Abandoned;
                break;
            }
            ++handled;
            const StoreKey& key = table.record(id).key;
            if (const auto* file = std::get_if<IeFileKey>(&key)) {
                deleteCookieFile(file->path);
            } else if (const auto* row = std::get_if<ChromeRowKey>(&key)) {
                if (!chrome) throw std::runtime_error("Chrome was not found, so its cookies cannot be removed.");
                chrome->deleteChromeCookie(*row);
            } else {
                if (!firefox) throw std::runtime_error("Firefox was not found, so its cookies cannot be removed.");
                firefox->deleteFirefoxCookie(std::get<FirefoxRowKey>(key));
            }
            table.remove(id);
            context_.progressIndex = handled;
            context_.main.synchronize(context_.showRemovalProgress);
        }
    } catch (const MainThreadGone&) {
        outcome = Outcome::Abandoned;
    } catch (const std::exception& error) {
        outcome = Outcome::Failed;
        failure = error.what();
    }

    // Chrome's database first, then Firefox's.
    chrome.reset();
    firefox.reset();
    if (outcome == Outcome::Abandoned || thread_.stopRequested()) return;

    if (outcome == Outcome::Failed) showFromWorker(context_.boxes, failure, "Error", MessageIcon::Error);
    try {
        context_.main.synchronize(context_.removalFinished);
    } catch (const MainThreadGone&) {
        // The window has closed; nothing is left to tell it.
    } catch (const std::exception& error) {
        showFromWorker(context_.boxes, error.what(), "Error", MessageIcon::Error);
    }
}

}  // namespace cw
