#include "gui/AccessibleControls.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace cw {
namespace {

constexpr const char* kRoleProperty = "cwAccessibleRole";
constexpr const char* kSelectedProperty = "cwAccessibleSelected";

// A widget read with the role it was given: named by its accessible name, else by its text; a
// button, page tab or link is pressed as a click would press it.
class RoledWidget : public QAccessibleWidget {
public:
    RoledWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::PageTab) {
            s.selectable = true;
            s.selected = widget()->property(kSelectedProperty).toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable() && widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && pressable() && widget()->isEnabled()) {
            // Every pressable control of the window says it was clicked by its click signal.
            QMetaObject::invokeMethod(widget(), "click");
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    bool pressable() const {
        const QAccessible::Role r = role();
        return r == QAccessible::Button || r == QAccessible::PageTab || r == QAccessible::Link;
    }
};

QAccessibleInterface* roledWidgetFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new RoledWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    // A label's text or a name set earlier made Qt cache an interface of the default kind; dropped,
    // the next query asks the factory.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void setAccessibleSelected(QWidget* widget, bool selected) {
    if (widget->property(kSelectedProperty).toBool() == selected) return;
    widget->setProperty(kSelectedProperty, selected);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void installAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(roledWidgetFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace cw
