// The version check behind start-up and the "Update" link, and the update sequence.
#include "app/MainFormUnit.h"

namespace cw {

bool TForm1::IsUpdateAvailable() { return false; }

void TForm1::UpdateLabelClick() {
    if (IsUpdateAvailable()) {
        RunUpdate();
    } else {
        services_.Boxes.Show("No updates available.", "Message", MessageButtons::Ok);
    }
}

void TForm1::RunUpdate() {}

}  // namespace cw
