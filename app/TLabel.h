#pragma once

#include <QLabel>

namespace cw {

// A text label that reports clicks and the pointer's enter and leave. A disabled label gets no
// clicks but still reports enter and leave.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace cw
