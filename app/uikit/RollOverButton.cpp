#include "RollOverButton.h"

#include "DrawExtensions.h"

#include <QEvent>

RollOverButton::RollOverButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void RollOverButton::cellMouseEntered(bool) {}

void RollOverButton::cellMouseExited() {}

void RollOverButton::enterEvent(QEnterEvent* event) {
    if (isActive(this))
        cellMouseEntered(true);
    QAbstractButton::enterEvent(event);
}

void RollOverButton::leaveEvent(QEvent* event) {
    if (isActive(this))
        cellMouseExited();
    QAbstractButton::leaveEvent(event);
}

void RollOverButton::hideEvent(QHideEvent* event) {
    // Leaving the screen ends any hover: the leave event would never come.
    cellMouseExited();
    QAbstractButton::hideEvent(event);
}

bool RollOverButton::event(QEvent* event) {
    // Qt hands a window's activation changes to its children as these two events.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QAbstractButton::event(event);
}
