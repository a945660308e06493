/*
 * Helpers that give Qt widgets the program's look: pixel-sized fonts, one-colour backgrounds,
 * label colours, an accent-framed client area and an accent progress bar.
 */
#include "gui/Look.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace cw {

QFont pixelFont(const QString& family, int pixelSize) {
    QFont font(family);
    // A pixel size, not a point size, so the text's height in pixels is the same whatever the
    // screen's DPI.
    font.setPixelSize(pixelSize);
    return font;
}

void fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QWidget* accentFramedClientArea(QWidget* window, QSize clientSize) {
    constexpr int kFrame = 2;
    // For a 400x300 client the window is fixed at 404x304, and the accent fill shows as a 2-pixel
    // border around the child.
    window->setFixedSize(clientSize.width() + 2 * kFrame, clientSize.height() + 2 * kFrame);
    fill(window, kAccentColour);
    auto* client = new QWidget(window);
    client->setGeometry(QRect(QPoint(kFrame, kFrame), clientSize));
    return client;
}

void useAccentBar(QProgressBar* bar) {
    bar->setTextVisible(false);
    // The chunk's colour repeats kAccentColour's components as stylesheet text.
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid rgb(160, 160, 160); background: white; }"
                       "QProgressBar::chunk { background-color: rgb(250, 151, 22); }"));
}

}  // namespace cw
