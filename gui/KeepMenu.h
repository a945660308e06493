#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <string>

#include "inventory/CookieTable.h"
#include "removal/KeepList.h"

class QWidget;

namespace cw {

// What the grid's menu offers for a row: to keep the cookies of its site, or, for a kept row, to
// stop keeping the list's entry that covers it.
struct KeepChoice {
    std::string domain;
    bool keep = true;  // false: stop keeping
};

// The choice for a record: to stop keeping the list's entry that covers its host, or else to keep
// its domain as the grid shows it, which covers its subdomains; nothing when that names no domain
// the list could hold.
std::optional<KeepChoice> keepChoiceFor(const CookieRecord& record, const KeepList& list);

// "Always keep cookies of example.com" or "Stop keeping cookies of example.com".
std::string keepChoiceText(const KeepChoice& choice);

// Pops up the menu with the choice at a point of the screen, without waiting; chosen runs when the
// user picks it. The menu is the parent's child named "keepMenu" until it closes.
void popUpKeepMenu(QWidget* parent, const KeepChoice& choice, QPoint globalPos, std::function<void()> chosen);

}  // namespace cw
