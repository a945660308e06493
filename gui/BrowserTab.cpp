/*
 * Wires one tab's picture button and label to the tab's two signals and keeps the picture's state
 * in step with selection, hover and enabling. A picture press asks for selection, its release
 * chooses the browser, and a label click or choose() sends both, in that order. selected_ decides
 * what the hover handlers show, and found_ keeps a missing browser's picture disabled through
 * later setEnabled calls.
 */
#include "gui/BrowserTab.h"

#include <algorithm>

#include "gui/AccessibleControls.h"

namespace cw {

BrowserTab::BrowserTab(PictureButton* picture, ClickableLabel* label, Browser browser, QObject* parent)
    : QObject(parent), picture_(picture), label_(label), browser_(browser) {
    setAccessibleRole(label_, QAccessible::PageTab);
    setAccessibleRole(picture_, QAccessible::Graphic);  // the label speaks for the tab
    connect(picture_, &PictureButton::mouseDown, this, &BrowserTab::onPicturePressed);
    connect(picture_, &PictureButton::mouseUp, this, &BrowserTab::onPictureReleased);
    connect(picture_, &PictureButton::mouseEnter, this, [this] { onPictureHovered(true); });
    connect(picture_, &PictureButton::mouseLeave, this, [this] { onPictureHovered(false); });
    connect(label_, &ClickableLabel::click, this, &BrowserTab::choose);
    connect(label_, &ClickableLabel::mouseEnter, this, [this] { onLabelHovered(true); });
    connect(label_, &ClickableLabel::mouseLeave, this, [this] { onLabelHovered(false); });
}

void BrowserTab::setSelected(bool selected) {
    // The picture changes first; the accessibility event is sent only when the label's selected
    // mark actually changes.
    picture_->setState(selected ? PictureState::Clicked : PictureState::Default);
    selected_ = selected;
    setAccessibleSelected(label_, selected);
}

void BrowserTab::setCaption(const QString& caption) {
    label_->setText(caption);
    // Only ever widens: a shorter caption keeps the current width.
    label_->resize(std::max(label_->width(), label_->sizeHint().width()), label_->height());
}

void BrowserTab::setNotFound() {
    found_ = false;
    picture_->setEnabled(false);
    label_->setEnabled(false);
}

void BrowserTab::setEnabled(bool enabled) {
    // A not-found tab gets its label back, but its picture stays disabled.
    if (found_) picture_->setEnabled(enabled);
    label_->setEnabled(enabled);
    // Enabling a picture shows its default one.
    if (enabled && selected_) picture_->setState(PictureState::Clicked);
}

void BrowserTab::hide() {
    picture_->hide();
    label_->hide();
}

void BrowserTab::shiftBy(int dx) {
    picture_->move(picture_->pos() + QPoint(dx, 0));
    label_->move(label_->pos() + QPoint(dx, 0));
}

bool BrowserTab::canBeChosen() const { return !label_->isHidden() && label_->isEnabled(); }

void BrowserTab::onPicturePressed() { emit selectRequested(); }

void BrowserTab::onPictureReleased() {
    // The picture button's own release reaction may have shown another picture.
    picture_->setState(PictureState::Clicked);
    emit browserChosen();
}

// The picture button shows its entered or default picture itself; a selected tab keeps its own.
void BrowserTab::onPictureHovered(bool entered) {
    // A selected tab shows Clicked whether the pointer enters or leaves.
    picture_->setState(selected_ ? PictureState::Clicked : entered ? PictureState::Entered : PictureState::Default);
}

void BrowserTab::choose() {
    emit selectRequested();
    emit browserChosen();
}

void BrowserTab::onLabelHovered(bool entered) {
    // A label hover leaves a Clicked picture alone, so the selected tab keeps its picture.
    if (picture_->state() != PictureState::Clicked)
        picture_->setState(entered ? PictureState::Entered : PictureState::Default);
}

}  // namespace cw
