#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace cw {

// Where the update dialog's top-left corner goes: centred over the main window when it is
// visible, else centred on the primary screen; never left of the desktop's left edge nor above
// its top edge.
QPoint updateDialogPosition(QSize dialogSize, const QWidget* mainWindow);

}  // namespace cw
