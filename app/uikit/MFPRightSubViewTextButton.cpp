/*
 * Listens for the sub-view's resize notice for as long as the button lives, dropping the tracking
 * rectangle and repainting each time its window is visible.
 */
#include "MFPRightSubViewTextButton.h"

#include "NotificationCenter.h"

MFPRightSubViewTextButton::MFPRightSubViewTextButton(QWidget* parent) : mfpStaticTextButton(parent) {
    observer_ = qlr::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("MFPRightSubViewReized"), nullptr,
        [this](qlr::Notification& n) { superViewResizedNotified(n); }, this);
}

MFPRightSubViewTextButton::~MFPRightSubViewTextButton() {
    // The handler captures this, so it must not outlive the button.
    qlr::NotificationCenter::defaultCenter().removeObserver(observer_);
}

void MFPRightSubViewTextButton::superViewResizedNotified(const qlr::Notification&) {
    if (!window()->isVisible())
        return;
    mRemoveTrackingRect();
    update();
}
