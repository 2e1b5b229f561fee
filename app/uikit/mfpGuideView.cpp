/*
 * Accepts presses and releases so they stop here, tracking a press in one flag while enabled.
 */
#include "mfpGuideView.h"

#include <QMouseEvent>

void mfpGuideView::mousePressEvent(QMouseEvent* event) {
    if (isEnabled())
        mMouseDownStart = true;
    event->accept();
}

void mfpGuideView::mouseReleaseEvent(QMouseEvent* event) {
    if (isEnabled() && mMouseDownStart)
        mMouseDownStart = false;
    event->accept();
}
