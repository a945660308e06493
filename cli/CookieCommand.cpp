#include "cli/CookieCommand.h"

#include "analysis/CookieAnalysis.h"
#include "cli/CliSettings.h"
#include "cli/Interrupts.h"
#include "cli/ProgressLine.h"
#include "inventory/CookieLoad.h"
#include "inventory/linux/LinuxStoreDiscovery.h"
#include "platform/CurlHttpClient.h"

namespace cw::cli {
namespace {

// Judges every domain with a progress line: Done once each has its verdict. A failure or Ctrl-C is
// told on err, with how far the analysis got.
ExitCode judgeCookies(CookieTable& table, const Settings& settings, std::ostream& err) {
    const auto http = makeCurlHttpClient(HttpClientRole::MainWindow, settings);
    ProgressLine progress("Analysing domains", err);
    const AnalysisResult result = analyseCookies(table, *http, settings, progress.callbacks());
    progress.clear();
    if (result.outcome == PhaseOutcome::Cancelled) {
        err << "Stopped at domain " << progress.done() + 1 << " of " << progress.total()
            << " of the analysis; nothing was removed.\n";
        return ExitCode::Interrupted;
    }
    if (result.outcome == PhaseOutcome::Failed) {
        err << result.failure << '\n';
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

}  // namespace

ExitCode CookieCommand::run(const Console& console) {
    std::ostream& err = console.err;
    const Settings settings = commandLineSettings();
    const bool judging = steps_ != Steps::Read;
    // Reading and judging take a while: Ctrl-C stops them between two steps.
    if (judging) catchInterrupts();
    CookieTable table;
    LoadResult loaded;
    {
        ProgressLine progress("Reading cookie stores", err);
        if (!browsersClosed(err)) return ExitCode::BrowserRunning;
        loaded = loadCookies(*LinuxStoreDiscovery::fromEnvironment(), table,
                             judging ? progress.callbacks() : PhaseCallbacks{});
        // A store discovery could not look into, or that could not be read, is told; the others serve.
        for (const auto& message : loaded.errors) err << message << '\n';
    }
    ExitCode status = loaded.errors.empty() ? ExitCode::Done : ExitCode::Failed;
    if (loaded.outcome == PhaseOutcome::Cancelled) {
        err << "Stopped while reading the cookie stores; nothing was judged or removed.\n";
        return firstOf(status, ExitCode::Interrupted);
    }
    if (judging) {
        const ExitCode judged = judgeCookies(table, settings, err);
        status = firstOf(status, judged);
        if (steps_ == Steps::FullyJudged && judged != ExitCode::Done) return status;
    }
    return firstOf(status, useCookies(table, settings, console));
}

}  // namespace cw::cli
