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

// Stops and joins here, while the members Execute uses still exist.
RemovalWorker::~RemovalWorker() {
    requestStop();
    join();
}

void RemovalWorker::execute() {
    auto& table = context_.table;
    std::optional<CookieStore> chrome;
    std::optional<CookieStore> firefox;
    if (context_.chromeFound) chrome.emplace(joinPath(context_.chromeProfileDir, "Cookies"));
    if (context_.firefoxFound) firefox.emplace(joinPath(context_.firefoxProfileDir, "cookies.sqlite"));

    Outcome outcome = Outcome::Done;
    std::string failure;
    try {
        table.setFilter("Severity='2' ");
        table.setFiltered(true);
        table.first();
        std::int32_t handled = 0;
        // Deleting the current record makes the next tracking record current.
        while (!table.eof()) {
            if (stopRequested()) {
                outcome = Outcome::Abandoned;
                break;
            }
            ++handled;
            const CookieRecord& record = table.current();
            switch (record.browser) {
                case IeBrowser:
                    deleteCookieFile(record.id);
                    break;
                case ChromeBrowser:
                    if (!chrome) throw std::runtime_error("Chrome was not found, so its cookies cannot be removed.");
                    chrome->deleteChromeCookie(parseCookieId(record.id), record.chromeKey);
                    break;
                case FirefoxBrowser:
                    if (!firefox) throw std::runtime_error("Firefox was not found, so its cookies cannot be removed.");
                    firefox->deleteFirefoxCookie(parseCookieId(record.id));
                    break;
                default:
                    throw std::runtime_error("A cookie of an unknown browser (" + std::to_string(record.browser) +
                                             ") cannot be removed.");
            }
            table.deleteCurrent();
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
    if (outcome == Outcome::Abandoned || stopRequested()) return;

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
