// list: the cookies of every store, or of one browser or domain.
#include "cli/Commands.h"
#include "cli/CookieInventory.h"
#include "cli/CookieRows.h"
#include "cli/JsonOutput.h"
#include "cli/TextTable.h"

namespace cw::cli {

ExitCode runListCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto inventory = readCookiesUnlessBrowserRuns(err);
    if (!inventory) return ExitCode::BrowserRunning;

    const auto rows = cookieRows(inventory->table, {args.browser, args.domain});
    if (args.json) {
        auto list = nlohmann::json::array();
        for (const auto& row : rows) {
            list.push_back({{"browser", row.browser},
                            {"profile", row.profile},
                            {"store", row.store},
                            {"host", row.host},
                            {"name", row.name},
                            {"path", row.path},
                            {"partition", row.partition ? nlohmann::json(*row.partition) : nlohmann::json()}});
        }
        printJson(out, {{"cookies", list}});
    } else if (rows.empty()) {
        out << "Cookies not found\n";
    } else {
        std::vector<std::vector<std::string>> cells;
        for (const auto& row : rows) cells.push_back({row.browser, row.profile, row.host, row.name, row.path});
        printTable(out, {"BROWSER", "PROFILE", "HOST", "NAME", "PATH"}, cells);
    }
    return inventory->failed ? ExitCode::Failed : ExitCode::Done;
}

}  // namespace cw::cli
