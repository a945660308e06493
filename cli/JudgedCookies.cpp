/*
 * Reads every cookie store, then judges every domain, each phase under its own progress line on
 * err. The result carries the inventory and an exit status that later steps refine. A browser that
 * is running stops the run before anything is read. A Ctrl-C in either phase stops it there, and
 * err says how far it got.
 */
#include "cli/JudgedCookies.h"

#include "analysis/CookieAnalysis.h"
#include "cli/Interrupts.h"
#include "cli/ProgressLine.h"
#include "platform/CurlHttpClient.h"

namespace cw::cli {

JudgedCookies readAndJudgeCookies(const Settings& settings, std::ostream& err) {
    catchInterrupts();
    JudgedCookies judged;
    {
        // The braces end this progress line, and its destructor clears it, before the analysis
        // opens a line of its own.
        ProgressLine progress("Reading cookie stores", err);
        judged.inventory = readCookiesUnlessBrowserRuns(err, progress.callbacks());
    }
    if (!judged.inventory) {
        judged.status = ExitCode::BrowserRunning;
        return judged;
    }
    // A store that failed marks the run Failed but does not stop it: the stores that were read are
    // still judged.
    if (judged.inventory->failed) judged.status = ExitCode::Failed;
    if (judged.inventory->cancelled) {
        err << "Stopped while reading the cookie stores; nothing was judged or removed.\n";
        judged.status = firstOf(judged.status, ExitCode::Interrupted);
        return judged;
    }
    const auto http = makeCurlHttpClient(HttpClientRole::MainWindow, settings);
    ProgressLine progress("Analysing domains", err);
    const AnalysisResult result = analyseCookies(judged.inventory->table, *http, settings, progress.callbacks());
    // The line is cleared first, so the sentence that follows starts at the left margin.
    progress.clear();
    if (result.outcome == PhaseOutcome::Cancelled) {
        // done() counts the finished domains, so the one in hand is done()+1: after 40 of 300,
        // this reads "domain 41 of 300".
        err << "Stopped at domain " << progress.done() + 1 << " of " << progress.total()
            << " of the analysis; nothing was removed.\n";
        judged.status = firstOf(judged.status, ExitCode::Interrupted);
    } else if (result.outcome == PhaseOutcome::Failed) {
        err << result.failure << '\n';
        judged.status = ExitCode::Failed;
    } else {
        judged.judged = true;
    }
    return judged;
}

}  // namespace cw::cli
