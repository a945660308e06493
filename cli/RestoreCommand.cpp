// restore --list, restore ID: the backups of earlier removals, and putting one's cookies back.
#include <ctime>
#include <string>
#include <vector>

#include "cli/BrowserCheck.h"
#include "cli/Commands.h"
#include "cli/Interrupts.h"
#include "cli/JsonOutput.h"
#include "cli/ProgressLine.h"
#include "cli/TextTable.h"
#include "removal/BackupCatalog.h"
#include "removal/BackupFile.h"
#include "removal/Restore.h"

namespace cw::cli {
namespace {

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

ExitCode exitCodeOf(const RestoreReport& report) {
    if (report.browsersRunning) return ExitCode::BrowserRunning;
    if (!report.refused.empty()) return ExitCode::Failed;
    if (report.cancelled) return ExitCode::Interrupted;
    return report.taken > 0 ? ExitCode::RowsLeft : ExitCode::Done;
}

}  // namespace

ExitCode runRestoreCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto folder = defaultBackupFolder();
    if (args.listBackups) {
        printBackups(listBackups(folder), args.json, out);
        return ExitCode::Done;
    }
    const auto backup = findBackup(folder, *args.backupId);
    if (!backup) {
        err << "No backup has the id \"" << *args.backupId << "\"; 'crumbwarden-cli restore --list' lists them.\n";
        return ExitCode::Failed;
    }
    catchInterrupts();
    RestoreReport report;
    {
        ProgressLine progress("Restoring cookies", err);
        report = restoreBackup(
            backup->path, [&] { return noBrowserRuns(err); }, progress.callbacks());
    }
    if (report.browsersRunning) return ExitCode::BrowserRunning;
    if (args.json) {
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
