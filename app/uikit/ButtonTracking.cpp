/*
 * Reports when the pointer crosses a pressed button's edge, by keeping the last inside state and
 * calling back when a new position changes it.
 */
#include "ButtonTracking.h"

void ButtonTracking::trackMouse(const QRectF& rect, const QVariant& userData) {
    rect_ = rect;
    userData_ = userData;
    tracking_ = true;
    inside_ = true;
    if (changed_)
        changed_(rect_, true, userData_);
}

void ButtonTracking::update(const QPointF& pos) {
    const bool in = rect_.contains(pos);
    if (in == inside_)
        return;
    inside_ = in;
    if (changed_)
        changed_(rect_, in, userData_);
}

void ButtonTracking::mouseDragged(const QPointF& pos) {
    if (tracking_)
        update(pos);
}

bool ButtonTracking::mouseReleased(const QPointF& pos) {
    if (!tracking_)
        return false;
    // Runs while tracking is still on, and refreshes inside_, which is the answer returned below.
    update(pos);
    tracking_ = false;
    return inside_;
}
