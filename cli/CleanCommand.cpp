/*
 * Runs the clean command on a table that has already been read and fully judged. With --dry-run it
 * marks the kept sites and prints, for each tracking cookie, whether a removal would remove, keep
 * or leave it, and changes nothing. Otherwise it checks again that no browser runs, rereads the
 * keep list and prunes old backups. It then removes the cookies under a progress line and reports
 * the counts and the backup id, as text or as JSON. The exit status combines how the removal ended
 * with whether any cookie was left.
 */
#include "cli/CleanCommand.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CookieRows.h"
#include "cli/JsonOutput.h"
#include "cli/ProgressLine.h"
#include "cli/TextTable.h"
#include "removal/BackupCatalog.h"
#include "removal/BackupFile.h"
#include "removal/CookieRemoval.h"
#include "removal/CountSentence.h"
#include "removal/KeepListFile.h"

namespace cw::cli {
namespace {

// The tracking cookies and what a removal would do with each: remove it, keep it for the keep list,
// or leave it, its store being only read.
void printDryRun(CookieTable& table, const KeepList& keep, bool json, std::ostream& out) {
    // Marking first lets isKept below tell the kept cookies apart; the real removal is given the
    // keep list instead.
    markKeptSites(table, keep);
    std::vector<std::vector<std::string>> cells;
    auto list = nlohmann::json::array();
    std::int64_t toRemove = 0;
    std::int64_t kept = 0;
    std::int64_t left = 0;
    // Each tracking record falls in exactly one count, and keep is checked before leave, so a kept
    // cookie in a read-only store counts as kept.
    for (const RecordId id : table.trackingRecords()) {
        const char* action = "remove";
        if (table.isKept(id)) {
            action = "keep";
            ++kept;
        } else if (storeIsOnlyRead(table, table.record(id))) {
            action = "leave";
            ++left;
        } else {
            ++toRemove;
        }
        const CookieRow row = cookieRow(table, id);
        cells.push_back({action, row.browser, row.profile, row.host, row.name, row.path});
        list.push_back({{"action", action},
                        {"browser", row.browser},
                        {"profile", row.profile},
                        {"host", row.host},
                        {"name", row.name},
                        {"path", row.path},
                        {"verdict", verdictName(row.severity)},
                        {"reason", row.reason}});
    }
    // The JSON has the same keys as a real run's summary, with removed fixed at 0 and backup null,
    // plus the list of cookies.
    if (json) {
        printJson(
            out,
            {{"dryRun", true}, {"removed", 0}, {"kept", kept}, {"left", left}, {"backup", nullptr}, {"cookies", list}});
    } else {
        // With no tracking cookies the table, header included, is skipped, but the sentence is
        // still printed.
        if (!cells.empty()) printTable(out, {"ACTION", "BROWSER", "PROFILE", "HOST", "NAME", "PATH"}, cells);
        // The singular or plural wording follows the count: toRemove 1 gives "Would remove 1
        // tracking cookie.", and 0 or 2 give "tracking cookies.".
        out << "Would remove " << toRemove << (toRemove == 1 ? " tracking cookie." : " tracking cookies.")
            << countSentence(left,
                             " would be left: its cookie store has more than one name (a hard link), so it is only "
                             "read.",
                             " would be left: their cookie stores have more than one name (a hard link), so they "
                             "are only read.")
            << countSentence(kept, " kept at your request.", " kept at your request.") << " Nothing was changed.\n";
    }
}

// The keep list as its file holds it now, after the analysis, which may take minutes; lines that
// keep nothing are told. A list that cannot be read ends the run before any change.
KeepList readKeepList(std::ostream& err) {
    const auto path = defaultKeepListPath();
    KeepList keep = loadKeepList(path);
    // The notice goes to err only when skippedLinesNotice returns some text.
    if (const auto notice = skippedLinesNotice(path, keep); !notice.empty()) err << notice << '\n';
    return keep;
}

// Every tracking cookie the run meant to remove but did not. Kept cookies are not counted, so
// keeping alone never turns the exit status into RowsLeft.
std::int32_t leftOf(const RemovalTally& tally) {
    return tally.changed + tally.undeletable + tally.sharedStore + tally.sharedFile + tally.stopped;
}

}  // namespace

std::span<const UsageLine> CleanCommand::usageLines() const {
    static constexpr std::array kUsageLines{
        UsageLine{"", "removes the tracking cookies, except the kept sites', after backing them up"}};
    return kUsageLines;
}

std::span<const CommandOption> CleanCommand::options() const {
    static constexpr std::array kOptions{
        CommandOption{"--dry-run", "", "only says what would be removed; changes nothing"}};
    return kOptions;
}

std::size_t CleanCommand::takeArguments(const GivenOptions& options, const std::vector<std::string>& /*operands*/) {
    // Only the flag matters; returning 0 takes no operands, so the parser refuses any that are
    // given.
    dryRun_ = options.has("--dry-run");
    return 0;
}

ExitCode CleanCommand::useCookies(CookieTable& table, const Settings& /*settings*/, const Console& console) {
    std::ostream& out = console.out;
    std::ostream& err = console.err;
    // A dry run writes nothing, so the guard that ran before reading is enough and no second check
    // is made.
    if (dryRun_) {
        printDryRun(table, readKeepList(err), console.json, out);
        return ExitCode::Done;
    }

    // A browser started while the cookies were read and judged must not have its store written under it.
    if (!browsersClosed(err)) return ExitCode::BrowserRunning;
    const KeepList keep = readKeepList(err);
    const auto backupFolder = defaultBackupFolder();
    // As the window does when it starts, so that backups do not pile up under a timer.
    deleteOldBackups(backupFolder, std::chrono::system_clock::now());
    // status starts at Done and can only become Interrupted or Failed below.
    RemovalResult result;
    ExitCode status = ExitCode::Done;
    {
        // The cancel message reads done() and total() inside this block, before the progress line
        // is destroyed at its end.
        ProgressLine progress("Removing cookies", err);
        result = removeTrackingCookies(table, {keep, backupFolder}, progress.callbacks());
        progress.clear();
        // A Ctrl-C stop says how far the removal got, e.g. "Stopped after 12 of 40 tracking
        // cookies.".
        if (result.outcome == PhaseOutcome::Cancelled) {
            err << "Stopped after " << progress.done() << " of " << progress.total() << " tracking cookies.\n";
            status = ExitCode::Interrupted;
        }
    }
    // A failure still falls through to the summary, so the counts of what was done are printed.
    if (result.outcome == PhaseOutcome::Failed) {
        err << result.failure << '\n';
        status = ExitCode::Failed;
    }
    const auto& tally = result.tally;
    // The id is taken from the backup file's name. An empty backup path gives an empty id, which
    // is JSON null and is left out of the text.
    const std::string backupId =
        result.backupPath.empty() ? "" : backupIdOf(std::filesystem::path(result.backupPath).filename().string());
    if (console.json) {
        printJson(out, {{"dryRun", false},
                        {"removed", tally.removed},
                        {"kept", tally.kept},
                        {"left", leftOf(tally)},
                        {"backup", backupId.empty() ? nlohmann::json() : nlohmann::json(backupId)}});
    } else {
        out << result.summary();
        if (!backupId.empty()) out << " Their backup is " << backupId << ".";
        out << '\n';
    }
    // firstOf lets a failure or an interrupt outrank RowsLeft; e.g. Interrupted with 3 cookies
    // left returns Interrupted.
    return firstOf(status, leftOf(tally) > 0 ? ExitCode::RowsLeft : ExitCode::Done);
}

}  // namespace cw::cli
