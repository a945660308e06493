// The version check behind start-up and the "Update" link, and the update sequence.
#include "app/MainFormUnit.h"
#include "update/RunUpdate.h"
#include "update/core/VersionCheck.h"

namespace cw {

bool TForm1::IsUpdateAvailable() {
    return cw::IsUpdateAvailable(services_.Http, services_.Config.SiteBaseUrl, state_.AppVersion);
}

void TForm1::UpdateLabelClick() {
    if (IsUpdateAvailable()) {
        RunUpdate();
    } else {
        services_.Boxes.Show("No updates available.", "Message", MessageButtons::Ok);
    }
}

void TForm1::RunUpdate() {
    // The sequence always ends the program, so the window takes no further click.
    endRequested_ = true;
    cw::RunUpdate(UpdateServices{
        services_.Config,
        services_.Boxes,
        services_.Main,
        services_.MakeDialogHttpClient,
        services_.Desktop,
        {},
        services_.InstallerPath,
        this,
    });
}

}  // namespace cw
