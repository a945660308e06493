#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

class QLabel;
class QProgressBar;
class QWidget;

namespace cw {

// The program's look, shared by the main window and the update dialog.

// The accent colour of window frames, separator lines and progress bars.
inline const QColor kAccentColour(250, 151, 22);
// The keyboard focus mark: the accent, deep enough to stand out on the orange pictures too.
inline const QColor kFocusColour(176, 92, 0);

// A font of the given family at a character height in pixels.
QFont pixelFont(const QString& family, int pixelSize);
inline QFont tahoma(int pixelSize) { return pixelFont(QStringLiteral("Tahoma"), pixelSize); }

// Paints a widget's background in one colour.
void fill(QWidget* widget, const QColor& colour);

// Sets a label's text colour.
void setTextColour(QLabel* label, const QColor& colour);

// Gives a frameless window a 2-pixel frame in the accent colour around a client area of the given
// size, and returns the client area.
QWidget* accentFramedClientArea(QWidget* window, QSize clientSize);

// A progress bar in the accent colour on white.
void useAccentBar(QProgressBar* bar);

}  // namespace cw
