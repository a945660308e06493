#pragma once

#include <QFocusFrame>
#include <QHash>
#include <QPointer>

namespace cw {

// The window's own mark of the control that has the keyboard's focus: a ring in a deep shade of
// the accent colour, a pixel clear of the control, drawn above everything else of the area. It
// shows while the keyboard was the last thing the user touched and goes with a mouse press, so
// pointer users see the window as drawn. A focus frame, it takes no mouse events and is
// no part of the accessibility tree.
class FocusMark : public QFocusFrame {
    Q_OBJECT

public:
    // area: the widget the mark is drawn in; every control it follows lies inside it.
    explicit FocusMark(QWidget* area);

    // Marks around (the control itself when null) while control has the focus.
    void follow(QWidget* control, QWidget* around = nullptr);
    // The widget the mark surrounds now; null while it is hidden.
    QWidget* marked() const { return isVisible() ? target_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void markAround(QWidget* target);
    void unmark();

    QWidget* area_;
    QHash<QObject*, QWidget*> targets_;  // control -> what the mark surrounds
    QPointer<QWidget> target_;
    bool byKeyboard_ = false;  // the last key or button pressed was a key
};

}  // namespace cw
