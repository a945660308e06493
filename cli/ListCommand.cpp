// list: the cookies of every store, or of one browser or domain, each with its verdict.
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/CookieRows.h"
#include "cli/JsonOutput.h"
#include "cli/JudgedCookies.h"
#include "cli/TextTable.h"

namespace cw::cli {

ExitCode runListCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto judged = readAndJudgeCookies(commandLineSettings(), err);
    // What was judged before a failure is listed all the same, the rest as unanalysed.
    if (!judged.inventory || judged.inventory->cancelled) return judged.status;

    const auto rows = cookieRows(judged.inventory->table, {args.browser, args.domain});
    if (args.json) {
        auto list = nlohmann::json::array();
        for (const auto& row : rows) {
            list.push_back({{"browser", row.browser},
                            {"profile", row.profile},
                            {"store", row.store},
                            {"host", row.host},
                            {"name", row.name},
                            {"path", row.path},
                            {"partition", row.partition ? nlohmann::json(*row.partition) : nlohmann::json()},
                            {"verdict", verdictName(row.severity)},
                            {"reason", row.reason}});
        }
        printJson(out, {{"cookies", list}});
    } else if (rows.empty()) {
        out << "Cookies not found\n";
    } else {
        std::vector<std::vector<std::string>> cells;
        for (const auto& row : rows)
            cells.push_back({row.browser, row.profile, row.host, row.name, row.path, verdictName(row.severity)});
        printTable(out, {"BROWSER", "PROFILE", "HOST", "NAME", "PATH", "VERDICT"}, cells);
    }
    return judged.status;
}

}  // namespace cw::cli
