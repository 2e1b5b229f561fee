/*
 * Draws a button from a state picture and an optional title, and turns mouse, activation and
 * resize events into its look and its click action. The flags mMouseEnterd, mMouseDownStart,
 * mPushed and mKeyWindow hold the state: mSetStdImage picks a picture from them, while paintEvent
 * picks the title's attributes when it draws. A press sets the flags, drags update them as the
 * pointer crosses mTrackingR, and a release inside it flips the toggle and runs the action.
 * Pictures or title attributes should be set first, since several handlers return early without
 * them.
 */
#include "mfpStaticTextButton.h"

#include "DrawExtensions.h"
#include "ImageNamed.h"
#include "MessageTable.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <map>

mfpStaticTextButton::mfpStaticTextButton(QWidget* parent) : Showable<QWidget>(parent) {
    rememberSuperview();
    setAttribute(Qt::WA_Hover);
    mTrackingR = QRectF(rect());
}

bool mfpStaticTextButton::mIsActive() const {
    return isActive(this);
}

void mfpStaticTextButton::mSetToggleMode(bool toggle, const QString& pushedHilited) {
    mHilitedPushedImageName = pushedHilited;
    if (toggle != mToggleMode) {
        mToggleMode = toggle;
        mSetStdImage();
    }
}

void mfpStaticTextButton::mSetButtonTogglePushed(bool pushed) {
    if (pushed != mPushed) {
        mPushed = pushed;
        mSetStdImage();
    }
}

void mfpStaticTextButton::showImageNamed(const QString& name) {
    shown_ = name;
    image_ = name.isEmpty() ? QImage() : qlr::imageNamed(name);
    update();
}

// Chooses the picture in order: pressed or toggled on, then hover, then the enabled or dimmed one.
// A state without a picture falls through, so hovering an enabled button that has no hover picture
// gives the standard one. When that too is empty, the present picture stays.
void mfpStaticTextButton::mSetStdImage() {
    if (!mKeyWindow)
        return;
    const bool pushedLook = mMouseDownStart || (mToggleMode && mPushed);
    QString name = pushedLook ? mPushedImageName : (mMouseEnterd ? mHilitedImageName : QString());
    if (name.isEmpty())
        name = isEnabled() ? mStdImageName : mDimmedImageName;
    if (name.isEmpty())
        return;
    showImageNamed(name);
}

mfpTitleAttribs mfpStaticTextButton::mMakeFontAttrib(int size, bool bold, const QColor& color) {
    QFont font = QApplication::font();
    font.setPointSize(size);
    font.setBold(bold);
    return {font, color};
}

// Codes 1001 to 2000 mean bold with 1000 taken off: 1013 is bold 13, while 13 is plain 13. Sizes
// outside 9 to 15 become 12, so 1020 gives bold 12. The reference stays good after later calls
// because std::map does not move its entries, and an entry keeps the application font that was
// current when it was made.
const mfpTitleAttribs& mfpStaticTextButton::mGetFontAttrib(int sizeCode, bool dimmed) {
    // Shared by every button, made once per colour, size and weight.
    static std::map<std::tuple<bool, int, bool>, mfpTitleAttribs> shared;
    const bool bold = sizeCode > 1000 && sizeCode <= 2000;
    int size = bold ? sizeCode - 1000 : sizeCode;
    if (size < 9 || size > 15)
        size = 12;
    const auto key = std::make_tuple(dimmed, size, bold);
    auto it = shared.find(key);
    if (it == shared.end())
        it = shared.emplace(key, mMakeFontAttrib(size, bold, dimmed ? QColor(Qt::gray) : QColor(Qt::black)))
                 .first;
    return it->second;
}

void mfpStaticTextButton::mAddTrackingRectEx(const QRectF& r) {
    mTrackingR = r;
    mTrackingTag = 1;
}

bool mfpStaticTextButton::hasStdLook() const {
    return !mStdImageName.isEmpty() || (!mTitle.isEmpty() && mStdAttribs);
}

void mfpStaticTextButton::mSetEnabledLL(bool enabled) {
    if (isEnabled() && !enabled) {
        // A press or hover under way ends here, so it cannot carry over to when the button is
        // enabled again.
        mMouseEnterd = false;
        mMouseDownStart = false;
        setEnabled(false);
        if (!mDimmedImageName.isEmpty())
            showImageNamed(mDimmedImageName);
        else if (mTitle.isEmpty() || !mDimmedAttribs)
            return;
        update();
    } else if (!isEnabled() && enabled) {
        // Has to come before mSetStdImage, which picks the dimmed name while isEnabled() is false.
        setEnabled(true);
        if (!hasStdLook())
            return;
        mSetStdImage();
        update();
        if (mVisible) {
            // Leaving and rejoining the parent brings the button in front of its siblings.
            mHide();
            mShow();
        }
    }
}

// A request made while the button is hidden or its window is not visible is dropped, not kept for
// later.
void mfpStaticTextButton::mSetEnabled(bool enabled) {
    if (parentWidget() && mVisible && window()->isVisible())
        mSetEnabledLL(enabled);
}

// Unlike the Showable version, this does nothing without a parent, so mVisible stays true for a
// button that was not detached. The base method is not virtual, so a call through a Showable
// reference runs that one instead.
void mfpStaticTextButton::mHide() {
    if (!mVisible || !parentWidget())
        return;
    keeper_.hide(this);
    mVisible = false;
}

void mfpStaticTextButton::mShow() {
    if (mVisible)
        return;
    keeper_.show(this);
    mVisible = true;
}

void mfpStaticTextButton::mAdjustTrackingRect() {
    if (!window()->isVisible())
        return;
    // Measured from the window, so moving an ancestor is noticed too, although this widget then
    // gets no move event.
    const QRect key(mapTo(window(), QPoint(0, 0)), size());
    if (mTrackingTag != 0 && key == mTrackingFrame)
        return;
    mTrackingFrame = key;
    mAddTrackingRectX();
}

void mfpStaticTextButton::windowKeyStateDidChangeWhenResign() {
    // While this is false mSetStdImage returns at once, so later state changes do not replace the
    // dimmed picture through it.
    mKeyWindow = false;
    mMouseEnterd = false;
    if (!mDimmedImageName.isEmpty())
        showImageNamed(mDimmedImageName);
    update();
}

void mfpStaticTextButton::windowKeyStateDidChangeWhenBecome() {
    // Set before mSetStdImage, which would otherwise do nothing. Hover is cleared, so a pointer
    // already inside gets no hover look until its next enter or move.
    mKeyWindow = true;
    mMouseEnterd = false;
    mSetStdImage();
    update();
}

void mfpStaticTextButton::mChangeTitle(const QString& title) {
    // Null is ignored but an empty string clears the title, whereas mSetTitle takes empty to mean
    // keep the old one.
    if (title.isNull())
        return;
    mTitle = title;
    if (parentWidget())
        repaint();
}

void mfpStaticTextButton::mChangeTitleFromResStr(const QString& key) {
    mChangeTitle(qlr::messageText(key));
}

// Replaces what is given and keeps the rest. It schedules no repaint, which is left to the caller.
void mfpStaticTextButton::mSetTitle(const QString& title, const Attribs& normal, const Attribs& pushed,
                                    const Attribs& hilited, const Attribs& dimmed) {
    if (!title.isEmpty())
        mTitle = title;
    if (normal)
        mStdAttribs = normal;
    if (pushed)
        mPushedAttribs = pushed;
    if (hilited)
        mHilitedAttribs = hilited;
    if (dimmed)
        mDimmedAttribs = dimmed;
}

void mfpStaticTextButton::mSetTitleResStr(const QString& key, const Attribs& normal, const Attribs& pushed,
                                          const Attribs& hilited, const Attribs& dimmed) {
    mSetTitle(key.isEmpty() ? QString() : qlr::messageText(key), normal, pushed, hilited, dimmed);
}

void mfpStaticTextButton::mSetImage(const QString& std, const QString& pushed, const QString& hilited,
                                    const QString& dimmed) {
    if (!std.isEmpty())
        mStdImageName = std;
    if (!pushed.isEmpty())
        mPushedImageName = pushed;
    if (!hilited.isEmpty())
        mHilitedImageName = hilited;
    if (!dimmed.isEmpty())
        mDimmedImageName = dimmed;
    if (isEnabled())
        showImageNamed(mStdImageName);
    else
        showImageNamed(mDimmedImageName.isEmpty() ? mStdImageName : mDimmedImageName);
}

void mfpStaticTextButton::mSetImageSig(const QString& sig) {
    using qlr::ImageState;
    mSetImage(sig, qlr::stateImageName(sig, ImageState::Pushed),
              qlr::stateImageName(sig, ImageState::Hilited), qlr::stateImageName(sig, ImageState::Dimmed));
}

void mfpStaticTextButton::mSetInfoResStr(Action action, const QString& key, const QString& signature,
                                         int sizeCode) {
    mSetAction(std::move(action));
    const mfpTitleAttribs& plain = mGetFontAttrib(sizeCode, false);
    mSetTitleResStr(key, plain, plain, plain, mGetFontAttrib(sizeCode, true));
    // Comes last because its update() also brings the new title to the screen.
    mSetImageSig(signature);
}

void mfpStaticTextButton::mDoMouseTrackingAction(int index) {
    if (index < 0 || index >= int(tracking_.size()))
        return;
    if (const Action& action = tracking_[size_t(index)])
        action(this);
}

void mfpStaticTextButton::mSetMouseTrackingAction(Action down, Action up, Action entered, Action exited) {
    tracking_ = {std::move(down), std::move(up), std::move(entered), std::move(exited)};
}

QSize mfpStaticTextButton::sizeHint() const {
    const QImage normal = qlr::imageNamed(mStdImageName);
    return normal.isNull() ? QSize(80, 24) : imagePointSize(normal).toSize();
}

void mfpStaticTextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!image_.isNull())
        drawInCenter(painter, image_, QRectF(rect()));
    mAdjustTrackingRect();

    const bool active = isEnabled() && mIsActive();
    lastAttribs_.reset();
    if (mTitle.isEmpty())
        return;
    Attribs attribs;
    if (active) {
        attribs = mStdAttribs;
        if (mMouseDownStart && mMouseEnterd)
            attribs = mPushedAttribs;
        else if (!mMouseDownStart && mMouseEnterd)
            attribs = mHilitedAttribs;
    } else {
        attribs = mDimmedAttribs;
    }
    if (!attribs)
        attribs = mStdAttribs;
    if (!attribs)
        return;
    lastAttribs_ = attribs;

    // The title is centred by line height: a button 24 high with 14 high text and a top offset of
    // 2 gives y = 5 - 2 = 3.
    const qreal h = QFontMetricsF(attribs->font).height();
    qreal x = mAlignCenter ? 0 : mLeftOffset;
    // y down: centred, a positive top offset moves the title up.
    qreal y = (height() - h) / 2 - mTopOffset;
    if (mMouseDownStart) {
        x += mStroke;
        y += mStroke;
    } else if (mMouseEnterd) {
        x -= mHiliteTextOffset;
        y -= mHiliteTextOffset;
    }
    lastTitleRect_ = QRectF(x, y, width(), h);
    painter.setFont(attribs->font);
    painter.setPen(attribs->color);
    painter.drawText(lastTitleRect_, int(mAlignCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                     mTitle);
}

void mfpStaticTextButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled() || event->button() != Qt::LeftButton || !mTrackingR.contains(event->position()))
        return;
    // Set as well because no enter may have been recorded, for example after a window activation
    // cleared the flag; release needs both flags for a click.
    mMouseEnterd = true;
    mMouseDownStart = true;
    if (!mPushedImageName.isEmpty())
        showImageNamed(mPushedImageName);
    else if (mTitle.isEmpty() || !mPushedAttribs)
        return;
    repaint();
    mDoMouseTrackingAction(0);
}

void mfpStaticTextButton::mouseDragged(const QPointF& pos) {
    if (mBusy || !mKeyWindow)
        return;
    if (mTrackingR.contains(pos)) {
        // Dragging back inside arms the click again after the branch below disarmed it.
        mMouseDownStart = true;
        mMouseEnterd = true;
        if (!mPushedImageName.isEmpty())
            showImageNamed(mPushedImageName);
        else if (mTitle.isEmpty() && !mPushedAttribs)
            return;
        repaint();
        mDoMouseTrackingAction(0);
    } else {
        // Both flags drop before mSetStdImage reads them, and a release out here then finds no
        // click to run.
        mMouseDownStart = false;
        mMouseEnterd = false;
        if (hasStdLook()) {
            mSetStdImage();
            repaint();
            mDoMouseTrackingAction(3);
        }
    }
}

void mfpStaticTextButton::mouseMoved(const QPointF& pos) {
    if (mBusy || !mKeyWindow || !isEnabled())
        return;
    if (mTrackingR.contains(pos)) {
        mMouseEnterd = true;
        if (!mPushedImageName.isEmpty() || (!mTitle.isEmpty() && mPushedAttribs)) {
            showImageNamed(mPushedImageName);
            repaint();
            mDoMouseTrackingAction(0);
        }
    } else {
        mMouseEnterd = false;
        if (hasStdLook()) {
            mSetStdImage();
            repaint();
        }
    }
}

void mfpStaticTextButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled())
        return;
    if (event->buttons() & Qt::LeftButton) {
        // Only a press that started inside is tracked.
        if (mMouseDownStart || mMouseEnterd || mTrackingR.contains(event->position()))
            mouseDragged(event->position());
    } else {
        mouseMoved(event->position());
    }
}

void mfpStaticTextButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    if (mMouseDownStart && mMouseEnterd && mTrackingR.contains(event->position())) {
        // Held during the action, so enter, leave and move events that arrive if it runs its own
        // event loop, as a modal dialog does, leave the state alone.
        mBusy = true;
        // Flipped before the action, which therefore sees the new toggle state.
        if (mToggleMode)
            mPushed = !mPushed;
        if (mAction)
            mAction(this);
        // Cleared before mSetStdImage, so a toggled-on button takes its pushed picture and others
        // the standard one. A leave event that follows finds no hover and does not send callback 3
        // again.
        mMouseDownStart = false;
        mMouseEnterd = false;
        if (hasStdLook()) {
            mSetStdImage();
            update();
            mDoMouseTrackingAction(3);
        }
        mBusy = false;
        return;
    }
    // A release outside ends the press whatever the drags said.
    mMouseDownStart = false;
    if (!mStdImageName.isEmpty()) {
        mSetStdImage();
        repaint();
    }
}

void mfpStaticTextButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // A press keeps its own look; crossing the edge with the mouse button held is handled by
    // mouseDragged.
    if (mMouseDownStart || mBusy || !mKeyWindow || !isEnabled())
        return;
    mMouseEnterd = true;
    // A toggled-on button has its own hover picture, set through mSetToggleMode, so pointing at it
    // need not make it look switched off.
    const QString name = (mToggleMode && mPushed) ? mHilitedPushedImageName : mHilitedImageName;
    if (!name.isEmpty())
        showImageNamed(name);
    else if (mTitle.isEmpty() || !(mToggleMode ? mPushedAttribs : mHilitedAttribs))
        return;
    update();
    mDoMouseTrackingAction(2);
}

void mfpStaticTextButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (mMouseDownStart || mBusy || !mMouseEnterd || !isEnabled())
        return;
    mMouseEnterd = false;
    if (hasStdLook()) {
        mSetStdImage();
        update();
        mDoMouseTrackingAction(3);
    }
}

bool mfpStaticTextButton::event(QEvent* event) {
    // Qt hands a window's activation changes to its children as these two events.
    if (event->type() == QEvent::WindowActivate)
        windowKeyStateDidChangeWhenBecome();
    else if (event->type() == QEvent::WindowDeactivate)
        windowKeyStateDidChangeWhenResign();
    return QWidget::event(event);
}

void mfpStaticTextButton::showEvent(QShowEvent* event) {
    // A button placed into a window that is already active would otherwise wait for the next change.
    if (!mKeyWindow && window()->isActiveWindow())
        windowKeyStateDidChangeWhenBecome();
    QWidget::showEvent(event);
}

void mfpStaticTextButton::resizeEvent(QResizeEvent* event) {
    mRemoveTrackingRect();
    // The clickable area is in widget coordinates and must follow the new size; presses outside it
    // are ignored.
    mTrackingR = QRectF(rect());
    QWidget::resizeEvent(event);
}

void mfpStaticTextButton::moveEvent(QMoveEvent* event) {
    // mTrackingR still holds after a move, being relative to the widget; the position within the
    // window is what has changed.
    mRemoveTrackingRect();
    QWidget::moveEvent(event);
}
