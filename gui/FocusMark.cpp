#include "gui/FocusMark.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

#include "gui/Look.h"

namespace cw {
namespace {

constexpr int kGap = 1;   // clear pixels between the control and the ring
constexpr int kRing = 2;  // the ring's width
constexpr int kMargin = kGap + kRing;

}  // namespace

FocusMark::FocusMark(QWidget* area) : QFocusFrame(area), area_(area) {
    setObjectName(QStringLiteral("focusMark"));
    hide();
    // Every event of the application passes here: which the user touched last, keyboard or mouse,
    // and the focus, moves and hiding of the controls followed.
    qApp->installEventFilter(this);
}

void FocusMark::follow(QWidget* control, QWidget* around) { targets_.insert(control, around ? around : control); }

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            byKeyboard_ = true;
            break;
        case QEvent::MouseButtonPress:
            byKeyboard_ = false;
            break;
        case QEvent::FocusIn:
            // A control that hides hands the focus on as Tab would; only the keyboard shows the mark.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) byKeyboard_ = false;
            if (byKeyboard_ && targets_.contains(watched)) markAround(targets_.value(watched));
            break;
        case QEvent::FocusOut:
            if (targets_.contains(watched)) unmark();
            break;
        case QEvent::Hide:
            if (targets_.contains(watched) || watched == target_) unmark();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == target_ && isVisible()) markAround(target_);
            break;
        default:
            break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusMark::markAround(QWidget* target) {
    target_ = target;
    const QRect ring =
        QRect(target->mapTo(area_, QPoint(0, 0)), target->size()).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    setGeometry(ring);
    const QRect inside = rect().adjusted(kRing, kRing, -kRing, -kRing);
    setMask(QRegion(rect()).subtracted(QRegion(inside)));
    raise();
    show();
    update();
}

void FocusMark::unmark() {
    hide();
    target_ = nullptr;
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kFocusColour);
}

}  // namespace cw
