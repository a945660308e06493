#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

namespace cw {

// Picture states of the image control, in the platform's order.
enum class PictureState { Default, Entered, Clicked, ClickedAgain, Down, Disabled };

// An image with one picture per state. It shows its current state's picture; setting a state
// that has no picture changes nothing. Its own mouse reactions (entered on enter, default on
// leave, down on press, a cycle through the clicked pictures on a click) come first; the
// signals for enter, leave and release are emitted after them, the press signal before the
// down state is tried. A disabled image gets no presses, releases or clicks, but still gets
// enter and leave.
class PictureButton : public QWidget {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPicture(PictureState state, const QPixmap& picture);
    bool hasPicture(PictureState state) const;
    PictureState state() const { return state_; }
    void setState(PictureState state);

    // The platform's enabling: enabling sets the default state, disabling the disabled state.
    void setEnabled(bool enabled);

signals:
    void mouseDown();
    void mouseMove();
    void mouseUp();
    void mouseEnter();
    void mouseLeave();
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<QPixmap, 6> pictures_;
    PictureState state_ = PictureState::Default;
    bool pressed_ = false;
};

}  // namespace cw
