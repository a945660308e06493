#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

namespace cw {

// Picture states of the image control, in the platform's order.
enum class TPicState { stDefault, stEntered, stClicked1, stClicked2, stDown, stDisabled };

// An image with one picture per state. It shows its current state's picture; setting a state
// that has no picture changes nothing. Its own mouse reactions (entered on enter, default on
// leave, down on press, a cycle through the clicked pictures on a click) come first; the
// signals for enter, leave and release are emitted after them, the press signal before the
// down state is tried. A disabled image gets no presses, releases or clicks, but still gets
// enter and leave.
class JvImage : public QWidget {
    Q_OBJECT

public:
    explicit JvImage(QWidget* parent = nullptr);

    void SetPicture(TPicState state, const QPixmap& picture);
    bool HasPicture(TPicState state) const;
    TPicState State() const { return state_; }
    void SetState(TPicState state);

    // The platform's enabling: enabling sets the default state, disabling the disabled state.
    void SetEnabled(bool enabled);
    bool Enabled() const { return isEnabled(); }

signals:
    void MouseDown();
    void MouseMove();
    void MouseUp();
    void MouseEnter();
    void MouseLeave();
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<QPixmap, 6> pictures_;
    TPicState state_ = TPicState::stDefault;
    bool pressed_ = false;
};

}  // namespace cw
