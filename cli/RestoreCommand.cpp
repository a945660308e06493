/*
 * Runs restore --list and restore ID. Listing reads the backup folder and prints each backup with
 * its totals, either as a table in local time or as JSON in UTC. Restoring finds the backup by id,
 * catches interrupts, and runs restoreBackup under a progress line. It gives restoreBackup a guard
 * that checks the browsers are closed. The report is then turned into a summary or a JSON
 * document, and into an exit code whose cases are checked in a fixed order.
 */
#include "cli/RestoreCommand.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "cli/Interrupts.h"
#include "cli/JsonOutput.h"
#include "cli/ProgressLine.h"
#include "cli/TextTable.h"
#include "cli/UsageError.h"
#include "removal/BackupCatalog.h"
#include "removal/BackupFile.h"
#include "removal/Restore.h"

namespace cw::cli {
namespace {

// The UTC form, with a trailing Z, is for JSON, and the local form is for the table. Both fit in
// 32 bytes with their terminating null.
std::string timeText(std::int64_t seconds, bool utc) {
    const std::time_t time = seconds;
    std::tm parts{};
    if (utc) {
        gmtime_r(&time, &parts);
    } else {
        localtime_r(&time, &parts);
    }
    char text[32];
    std::strftime(text, sizeof text, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string profileName(const BackedUpProfile& profile) {
    // A profile with no name shows just the browser, such as "Firefox". Otherwise it reads
    // "Firefox (default)".
    return profile.profile.empty() ? profile.browser : profile.browser + " (" + profile.profile + ")";
}

void printBackups(const std::vector<BackupEntry>& backups, bool json, std::ostream& out) {
    if (json) {
        auto list = nlohmann::json::array();
        for (const auto& backup : backups) {
            auto profiles = nlohmann::json::array();
            for (const auto& profile : backup.profiles)
                profiles.push_back({{"browser", profile.browser},
                                    {"profile", profile.profile},
                                    {"cookies", profile.cookies},
                                    {"toRestore", profile.toRestore}});
            list.push_back({{"id", backup.id},
                            {"created", timeText(backup.createdSeconds, true)},
                            {"path", backup.path},
                            {"profiles", profiles}});
        }
        printJson(out, {{"backups", list}});
        return;
    }
    if (backups.empty()) {
        out << "Backups not found\n";
        return;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& backup : backups) {
        // The table shows each backup's totals over all its profiles, while JSON keeps the
        // per-profile figures.
        std::int64_t cookies = 0;
        std::int64_t toRestore = 0;
        std::string from;
        for (const auto& profile : backup.profiles) {
            cookies += profile.cookies;
            toRestore += profile.toRestore;
            from += (from.empty() ? "" : ", ") + profileName(profile);
        }
        rows.push_back({backup.id, timeText(backup.createdSeconds, false), std::to_string(cookies),
                        std::to_string(toRestore), from});
    }
    printTable(out, {"ID", "CREATED", "COOKIES", "TO RESTORE", "FROM"}, rows);
}

// The order sets the precedence: a running browser beats refusals, refusals beat an interruption,
// and a run that was refused and also stopped ends Failed. RowsLeft is returned only for a
// complete run that still took some cookies.
ExitCode exitCodeOf(const RestoreReport& report) {
    if (report.browsersRunning) return ExitCode::BrowserRunning;
    if (!report.refused.empty()) return ExitCode::Failed;
    if (report.cancelled) return ExitCode::Interrupted;
    return report.taken > 0 ? ExitCode::RowsLeft : ExitCode::Done;
}

}  // namespace

std::span<const UsageLine> RestoreCommand::usageLines() const {
    static constexpr std::array kUsageLines{UsageLine{"--list", "the backups of earlier removals: id, date, cookies"},
                                            UsageLine{"ID", "puts the cookies of backup ID back into their stores"}};
    return kUsageLines;
}

std::span<const CommandOption> RestoreCommand::options() const {
    // --list takes no value.
    static constexpr std::array kOptions{CommandOption{"--list", "", ""}};
    return kOptions;
}

std::size_t RestoreCommand::takeArguments(const GivenOptions& options, const std::vector<std::string>& operands) {
    listBackups_ = options.has("--list");
    // With --list, any operands are ignored, and 0 tells the caller that none were used.
    if (listBackups_) return 0;
    if (operands.empty()) throw UsageError("restore needs a backup's id, or --list to list the backups.");
    if (!isBackupId(operands[0]))
        throw UsageError("\"" + operands[0] + "\" is no backup id; 'crumbwarden-cli restore --list' lists them.");
    backupId_ = operands[0];
    return 1;
}

ExitCode RestoreCommand::run(const Console& console) {
    std::ostream& out = console.out;
    std::ostream& err = console.err;
    const auto folder = defaultBackupFolder();
    if (listBackups_) {
        printBackups(listBackups(folder), console.json, out);
        return ExitCode::Done;
    }
    const auto backup = findBackup(folder, backupId_);
    if (!backup) {
        err << "No backup has the id \"" << backupId_ << "\"; 'crumbwarden-cli restore --list' lists them.\n";
        return ExitCode::Failed;
    }
    // Interrupts are caught only for a restore. A listing finishes quickly and ends normally on
    // Ctrl-C.
    catchInterrupts();
    RestoreReport report;
    {
        // The enclosing braces clear the progress line before any summary or JSON is written.
        ProgressLine progress("Restoring cookies", err);
        report = restoreBackup(
            backup->path, [&] { return browsersClosed(err); }, progress.callbacks());
    }
    // When the guard found a browser running, nothing is printed on out, and the guard's check
    // wrote to err.
    if (report.browsersRunning) return ExitCode::BrowserRunning;
    if (console.json) {
        // In JSON mode, the refusal sentences still go to err, so out holds only the document.
        for (const auto& sentence : report.refused) err << sentence << '\n';
        printJson(out, {{"backup", backup->id},
                        {"restored", report.restored},
                        {"alreadyThere", report.alreadyThere},
                        {"taken", report.taken},
                        {"refused", report.refused},
                        {"stopped", report.cancelled}});
    } else {
        out << restoreSummary(report) << '\n';
    }
    return exitCodeOf(report);
}

}  // namespace cw::cli
