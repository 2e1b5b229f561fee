/*
 * Announces each resize and move of the box once the base class has handled the event, passing the
 * box itself so that listeners can read its new size.
 */
#include "MFPSubRightBox.h"

#include "NotificationCenter.h"

void MFPSubRightBox::resizeImageNotified() {
    qlr::NotificationCenter::defaultCenter().post(QStringLiteral("MFPRightSubViewReized"), this);
}

void MFPSubRightBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    resizeImageNotified();
}

void MFPSubRightBox::moveEvent(QMoveEvent* event) {
    QFrame::moveEvent(event);
    resizeImageNotified();
}
