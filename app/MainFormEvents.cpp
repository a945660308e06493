// Binds each control's events to the window's handlers. Every handler runs guarded: an
// exception that leaves it is shown in the standard error box and the program goes on.
#include <QPushButton>

#include "app/MainFormUnit.h"

namespace cw {

void TForm1::ConnectHandlers() {
    // The handler must be a TForm1 member with no arguments; any signal arguments, such as
    // clicked's checked flag, are dropped.
    auto bind = [this](auto* control, auto signal, void (TForm1::*handler)()) {
        // With this as the context object, the connection ends when the window is destroyed; each
        // call goes through Guarded, so an exception ends in an error box instead of leaving the
        // event loop.
        connect(control, signal, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(GetCookieListsButton, &QPushButton::clicked, &TForm1::GetCookieListsButtonClick);
    bind(ScanCookiesButton, &QPushButton::clicked, &TForm1::ScanCookiesButtonClick);
    bind(RemoveBadCookiesButton, &QPushButton::clicked, &TForm1::RemoveBadCookiesButtonClick);
    bind(ExitButton, &QPushButton::clicked, &TForm1::ExitButtonClick);

    // Each browser has two bound controls: the tab picture through press, release and hover, and
    // its caption label through click and hover.
    bind(IeTab, &JvImage::MouseDown, &TForm1::IeTabMouseDown);
    bind(IeTab, &JvImage::MouseUp, &TForm1::IeTabMouseUp);
    bind(IeTab, &JvImage::MouseEnter, &TForm1::IeTabMouseEnter);
    bind(IeTab, &JvImage::MouseLeave, &TForm1::IeTabMouseLeave);
    bind(IeLabel, &TLabel::Click, &TForm1::IeLabelClick);
    bind(IeLabel, &TLabel::MouseEnter, &TForm1::IeLabelMouseEnter);
    bind(IeLabel, &TLabel::MouseLeave, &TForm1::IeLabelMouseLeave);
    bind(ChTab, &JvImage::MouseDown, &TForm1::ChTabMouseDown);
    bind(ChTab, &JvImage::MouseUp, &TForm1::ChTabMouseUp);
    bind(ChTab, &JvImage::MouseEnter, &TForm1::ChTabMouseEnter);
    bind(ChTab, &JvImage::MouseLeave, &TForm1::ChTabMouseLeave);
    bind(ChLabel, &TLabel::Click, &TForm1::ChLabelClick);
    bind(ChLabel, &TLabel::MouseEnter, &TForm1::ChLabelMouseEnter);
    bind(ChLabel, &TLabel::MouseLeave, &TForm1::ChLabelMouseLeave);
    bind(FxTab, &JvImage::MouseDown, &TForm1::FxTabMouseDown);
    bind(FxTab, &JvImage::MouseUp, &TForm1::FxTabMouseUp);
    bind(FxTab, &JvImage::MouseEnter, &TForm1::FxTabMouseEnter);
    bind(FxTab, &JvImage::MouseLeave, &TForm1::FxTabMouseLeave);
    bind(FxLabel, &TLabel::Click, &TForm1::FxLabelClick);
    bind(FxLabel, &TLabel::MouseEnter, &TForm1::FxLabelMouseEnter);
    bind(FxLabel, &TLabel::MouseLeave, &TForm1::FxLabelMouseLeave);

    // The header image binds down, move and up, but not Click.
    bind(JvImage1, &JvImage::MouseDown, &TForm1::JvImage1MouseDown);
    bind(JvImage1, &JvImage::MouseMove, &TForm1::JvImage1MouseMove);
    bind(JvImage1, &JvImage::MouseUp, &TForm1::JvImage1MouseUp);
    // These react only to Click, which JvImage emits only when press and release both fall inside
    // it, so releasing off the button cancels it.
    bind(MinButton, &JvImage::Click, &TForm1::MinButtonClick);
    bind(CloseButtion, &JvImage::Click, &TForm1::CloseButtionClick);
    bind(HelpLabel, &TLabel::Click, &TForm1::HelpLabelClick);
    bind(Conact_SupportLabel, &TLabel::Click, &TForm1::Conact_SupportLabelClick);
    bind(UpdateLabel, &TLabel::Click, &TForm1::UpdateLabelClick);
}

}  // namespace cw
