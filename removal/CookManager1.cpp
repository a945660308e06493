#include "removal/CookManager1.h"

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
void DeleteCookieFile(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored)) std::filesystem::remove(path, ignored);
}

}  // namespace

CookManager1::CookManager1(RemovalContext context) : context_(std::move(context)) {}

// Stops and joins here, while the members Execute uses still exist.
CookManager1::~CookManager1() {
    RequestStop();
    Join();
}

void CookManager1::Execute() {
    auto& table = context_.Table;
    std::optional<CookieStore> chrome;
    std::optional<CookieStore> firefox;
    if (context_.ChromeFound) chrome.emplace(JoinPath(context_.ChromeProfileDir, "Cookies"));
    if (context_.FirefoxFound) firefox.emplace(JoinPath(context_.FirefoxProfileDir, "cookies.sqlite"));

    Outcome outcome = Outcome::Done;
    std::string failure;
    try {
        table.SetFilter("Severity='2' ");
        table.SetFiltered(true);
        table.First();
        std::int32_t handled = 0;
        // Deleting the current record makes the next tracking record current.
        while (!table.Eof()) {
            if (StopRequested()) {
                outcome = Outcome::Abandoned;
                break;
            }
            ++handled;
            const CookieRecord& record = table.Current();
            switch (record.Browser) {
                case IeBrowser:
                    DeleteCookieFile(record.id);
                    break;
                case ChromeBrowser:
                    if (!chrome) throw std::runtime_error("Chrome was not found, so its cookies cannot be removed.");
                    chrome->DeleteChromeCookie(ParseCookieId(record.id), record.ChromeKey);
                    break;
                case FirefoxBrowser:
                    if (!firefox) throw std::runtime_error("Firefox was not found, so its cookies cannot be removed.");
                    firefox->DeleteFirefoxCookie(ParseCookieId(record.id));
                    break;
                default:
                    throw std::runtime_error("A cookie of an unknown browser (" + std::to_string(record.Browser) +
                                             ") cannot be removed.");
            }
            table.DeleteCurrent();
            context_.ProgressIndex = handled;
            context_.Main.Synchronize(context_.ShowRemovalProgress);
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
    if (outcome == Outcome::Abandoned || StopRequested()) return;

    if (outcome == Outcome::Failed) ShowFromWorker(context_.Boxes, failure, "Error", MessageIcon::Error);
    try {
        context_.Main.Synchronize(context_.RemovalFinished);
    } catch (const MainThreadGone&) {
        // The window has closed; nothing is left to tell it.
    } catch (const std::exception& error) {
        ShowFromWorker(context_.Boxes, error.what(), "Error", MessageIcon::Error);
    }
}

}  // namespace cw
