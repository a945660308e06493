#include "gui/KeepMenu.h"

#include <QAction>
#include <QMenu>
#include <variant>

namespace cw {
namespace {

// The host as the store holds it, every byte; the shown domain where the key has none.
std::string hostOf(const CookieRecord& record) {
    if (const auto* row = std::get_if<ChromeRowKey>(&record.key)) return row->hostKey;
    if (const auto* row = std::get_if<FirefoxRowKey>(&record.key); row && row->host) return *row->host;
    return record.domain;
}

}  // namespace

std::optional<KeepChoice> keepChoiceFor(const CookieRecord& record, const KeepList& list) {
    const std::string host = hostOf(record);
    if (auto entry = list.entryCovering(host)) return KeepChoice{std::move(*entry), false};
    // The site as the row shows it ("criteo.com" for "www.criteo.com"), so that its other hosts'
    // cookies are kept with it.
    if (auto domain = keptDomainOf(record.domain)) return KeepChoice{std::move(*domain), true};
    return std::nullopt;
}

std::string keepChoiceText(const KeepChoice& choice) {
    return (choice.keep ? "Always keep cookies of " : "Stop keeping cookies of ") + choice.domain;
}

void popUpKeepMenu(QWidget* parent, const KeepChoice& choice, QPoint globalPos, std::function<void()> chosen) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("keepMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* action = menu->addAction(QString::fromStdString(keepChoiceText(choice)));
    action->setObjectName(QStringLiteral("keepAction"));
    QObject::connect(action, &QAction::triggered, parent, [chosen = std::move(chosen)] { chosen(); });
    menu->popup(globalPos);
}

}  // namespace cw
