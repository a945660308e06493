// The frameless window's own controls: dragging by the header, minimise, close and the links.
#include "app/MainFormUnit.h"

namespace cw {

// Moves the window in two steps, first vertically and then horizontally, each from the window's
// position at that moment.
void TForm1::MoveBy(std::int32_t dx, std::int32_t dy) {
    move(x(), y() + dy);  // vertical first, then horizontal: two separate moves
    move(x() + dx, y());
}

// Records where the cursor was at the press. Every later delta is measured from the last recorded
// point.
void TForm1::JvImage1MouseDown() {
    state_.DragLastX = services_.Desktop.CursorPos().x();
    state_.DragLastY = services_.Desktop.CursorPos().y();
    state_.DragActive = true;
}

// Moves the window by the cursor's movement since the last recorded point. For example, if the
// last point was (100,50) and the cursor is at (110,47), the window moves by (10,-3). The cursor
// is read again after the move to record the new point.
void TForm1::JvImage1MouseMove() {
    if (!state_.DragActive) return;
    const std::int32_t dx = services_.Desktop.CursorPos().x() - state_.DragLastX;
    const std::int32_t dy = services_.Desktop.CursorPos().y() - state_.DragLastY;
    MoveBy(dx, dy);
    const QPoint now = services_.Desktop.CursorPos();
    state_.DragLastX = now.x();
    state_.DragLastY = now.y();
}

// A final move by whatever the cursor moved since the last Move, then the drag ends.
void TForm1::JvImage1MouseUp() {
    const std::int32_t dx = services_.Desktop.CursorPos().x() - state_.DragLastX;
    const std::int32_t dy = services_.Desktop.CursorPos().y() - state_.DragLastY;
    MoveBy(dx, dy);
    state_.DragActive = false;
}

void TForm1::MinButtonClick() { showMinimized(); }

void TForm1::HelpLabelClick() { services_.Desktop.OpenUrl(services_.Config.SiteBaseUrl + "/help/"); }

void TForm1::Conact_SupportLabelClick() { services_.Desktop.OpenUrl(services_.Config.SiteBaseUrl + "/support/"); }

}  // namespace cw
