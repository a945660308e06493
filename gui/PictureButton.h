#pragma once

#include <QIcon>
#include <QSize>
#include <QWidget>
#include <array>

namespace cw {

// The pictures a picture button can show. ClickedAgain alternates with Clicked on repeated clicks.
enum class PictureState { Default, Entered, Clicked, ClickedAgain, Down, Disabled };

// The window's drawn controls (tabs, header, window buttons): a widget that shows one picture per
// state and keeps a state it has no picture for unchanged, so a tab without a Down picture keeps
// its look while pressed. It changes its own picture first and then tells its handlers, so a
// handler can overrule the picture; only the press is told before the Down picture shows. A
// disabled button still follows the pointer's enter and leave, as the tabs need while a worker
// runs, but takes no clicks. Enter or Space clicks a button that has the keyboard's focus. Each
// picture is shown at its own size, from its 2x drawing on a screen whose pixel ratio asks for it.
class PictureButton : public QWidget {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPicture(PictureState state, const QIcon& picture);
    bool hasPicture(PictureState state) const;
    PictureState state() const { return state_; }
    void setState(PictureState state);

    // Enabling shows the default picture, disabling the disabled one (where there is one).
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
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::array<QIcon, 6> pictures_;
    std::array<QSize, 6> sizes_;  // each picture's own size, that of its 1x drawing
    PictureState state_ = PictureState::Default;
    bool pressed_ = false;
};

}  // namespace cw
