#pragma once

#include <QLabel>

namespace cw {

// A text label that reports clicks and the pointer's enter and leave. A disabled label gets no
// clicks but still reports enter and leave. Enter or Space clicks a label that has the keyboard's
// focus.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void click();
    void mouseEnter();
    void mouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace cw
