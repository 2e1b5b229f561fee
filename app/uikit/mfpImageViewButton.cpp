/*
 * Shows one named picture at a time and swaps it as the pointer enters, leaves, presses and
 * releases. The handlers change the picture first and then run the matching tracking callback, and
 * they skip both when the picture name for that state is empty. mMouseDownStart links a press to
 * its release, so the click action needs a press begun here and a release inside the widget.
 */
#include "mfpImageViewButton.h"

#include "DrawExtensions.h"
#include "ImageNamed.h"

#include <QMouseEvent>
#include <QPainter>

mfpImageViewButton::mfpImageViewButton(QWidget* parent) : Showable<QWidget>(parent) {
    // Records the parent at construction so mSavedSuperview can answer before the first hide.
    rememberSuperview();
    setAttribute(Qt::WA_Hover);
}

void mfpImageViewButton::mSetImage(const QString& std, const QString& pushed, const QString& hilited,
                                   const QString& dimmed) {
    if (!std.isEmpty())
        mStdImageName = std;
    if (!pushed.isEmpty())
        mPushedImageName = pushed;
    if (!hilited.isEmpty())
        mHilitedImageName = hilited;
    if (!dimmed.isEmpty())
        mDimmedImageName = dimmed;
}

void mfpImageViewButton::mDoMouseTrackingAction(int index) {
    if (index < 0 || index >= int(tracking_.size()))
        return;
    // A callback that was not set is an empty std::function, which tests false and is skipped.
    if (const Action& action = tracking_[size_t(index)])
        action(this);
}

void mfpImageViewButton::mSetMouseTrackingAction(Action down, Action up, Action entered, Action exited) {
    tracking_ = {std::move(down), std::move(up), std::move(entered), std::move(exited)};
}

void mfpImageViewButton::showImageNamed(const QString& name) {
    shown_ = name;
    image_ = name.isEmpty() ? QImage() : qlr::imageNamed(name);
    update();
}

void mfpImageViewButton::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    drawInCenter(painter, image_, QRectF(rect()));
}

void mfpImageViewButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled())
        return;
    mMouseDownStart = true;
    if (!mPushedImageName.isEmpty()) {
        showImageNamed(mPushedImageName);
        // Paints at once, so the pressed picture is drawn before the callback runs.
        repaint();
        mDoMouseTrackingAction(0);
    }
}

void mfpImageViewButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled())
        return;
    if (!mMouseDownStart) {
        if (!mStdImageName.isEmpty())
            showImageNamed(mStdImageName);
        return;
    }
    // The action runs while mMouseDownStart is still true. It must leave the button alive, as the
    // code below goes on using it.
    if (rect().contains(event->position().toPoint()) && mAction)
        mAction(this);
    mMouseDownStart = false;
    if (!mStdImageName.isEmpty()) {
        showImageNamed(mStdImageName);
        repaint();
        mDoMouseTrackingAction(1);
    }
}

void mfpImageViewButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!isEnabled())
        return;
    if (!mHilitedImageName.isEmpty()) {
        showImageNamed(mHilitedImageName);
        mDoMouseTrackingAction(2);
    }
    mMouseEnterd = true;
}

void mfpImageViewButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!isEnabled())
        return;
    if (mMouseEnterd && !mStdImageName.isEmpty()) {
        showImageNamed(mStdImageName);
        mDoMouseTrackingAction(3);
    }
    mMouseEnterd = false;
}
