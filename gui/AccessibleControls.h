#pragma once

#include <QAccessible>

class QWidget;

namespace cw {

// The window's drawn controls are plain widgets to Qt's accessibility, which would read them as
// unnamed panes. These give a widget the role a screen reader should announce, and, for a page
// tab, whether it is the selected one.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
void setAccessibleSelected(QWidget* widget, bool selected);

// Registers the interfaces behind the roles above; once per program, before the first window shows.
void installAccessibleControls();

}  // namespace cw
