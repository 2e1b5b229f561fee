#pragma once

#include "Showable.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

// Font and colour of a title look.
struct mfpTitleAttribs {
    QFont font;
    QColor color;
};

// The picture-and-title button of the older pages: state pictures from one base name, title looks
// per state, title offsets, an optional toggle mode, a click rectangle, a look that follows whether
// its window is active, and hiding by leaving its parent. Actions are callbacks given the button;
// tracking actions are 0 mouse down, 1 mouse up, 2 mouse entered, 3 mouse exited.
class mfpStaticTextButton : public qlr::Showable<QWidget> {
public:
    using Action = std::function<void(QObject* sender)>;
    using Attribs = std::optional<mfpTitleAttribs>;

    explicit mfpStaticTextButton(QWidget* parent = nullptr);

    bool mIsActive() const;
    int mGet_tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void mSetToggleMode(bool toggle, const QString& pushedHilited);
    void mSetButtonTogglePushed(bool pushed);
    bool mGetButtonTogglePushed() const { return mPushed; }
    void mSetStdImage();
    static mfpTitleAttribs mMakeFontAttrib(int size, bool bold, const QColor& color);
    // Size codes 1001-2000 ask for the bold font of code - 1000; sizes other than 9-15 get 12 points.
    static const mfpTitleAttribs& mGetFontAttrib(int sizeCode, bool dimmed);
    void mSetStroke(qreal stroke) { mStroke = stroke; }
    void mSetTopAlignOffset(qreal offset) { mTopOffset = offset; }
    void mSetLeftAlignOffset(qreal offset) { mLeftOffset = offset; }
    void mRemoveTrackingRect() { mTrackingTag = 0; }
    void mAddTrackingRectEx(const QRectF& rect);
    void mAddTrackingRectX() { mAddTrackingRectEx(QRectF(rect())); }
    void mSetEnabledLL(bool enabled);
    void mSetEnabled(bool enabled);
    // Only on a state change, so repeated calls act once.
    void mHide();
    void mShow();
    void mAdjustTrackingRect();
    void windowKeyStateDidChangeWhenResign();
    void windowKeyStateDidChangeWhenBecome();
    void mSetAlignCenter() { mAlignCenter = true; }
    void mChangeTitle(const QString& title);
    void mChangeTitleFromResStr(const QString& key);
    // Absent (empty or nullopt) arguments keep the old values; nothing is redrawn.
    void mSetTitle(const QString& title, const Attribs& normal, const Attribs& pushed, const Attribs& hilited,
                   const Attribs& dimmed);
    void mSetTitleResStr(const QString& key, const Attribs& normal, const Attribs& pushed,
                         const Attribs& hilited, const Attribs& dimmed);
    void mSetImage(const QString& std, const QString& pushed, const QString& hilited, const QString& dimmed);
    void mSetImageSig(const QString& signature);
    void mSetInfoResStr(Action action, const QString& key, const QString& signature, int sizeCode);
    void mDoMouseTrackingAction(int index);
    void mSetMouseTrackingAction(Action down, Action up, Action entered, Action exited);
    void mSetAction(Action action) { mAction = std::move(action); }
    void mSetHiliteTextOffset(int offset) { mHiliteTextOffset = offset; }
    // The mouse moving without a button (delivered only when mouse tracking is on).
    void mouseMoved(const QPointF& pos);

    QString shownImageName() const { return shown_; }
    QString title() const { return mTitle; }
    // Where the last drawing put the title (y down), and with which look.
    QRectF lastTitleRect() const { return lastTitleRect_; }
    std::optional<mfpTitleAttribs> lastTitleAttribs() const { return lastAttribs_; }
    QSize sizeHint() const override;

    bool mMouseDownStart = false;
    bool mMouseEnterd = false;
    bool mBusy = false;
    bool mToggleMode = false;
    bool mPushed = false;
    bool mKeyWindow = false;
    bool mAlignCenter = false;
    qreal mLeftOffset = 0;
    qreal mTopOffset = 0;
    qreal mStroke = 1.0;
    int mHiliteTextOffset = 0;
    int mTrackingTag = 0;
    QRectF mTrackingR;
    QRect mTrackingFrame;
    QString mStdImageName, mPushedImageName, mHilitedImageName, mDimmedImageName, mHilitedPushedImageName;

protected:
    void showImageNamed(const QString& name);
    bool hasStdLook() const;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    QString mTitle;
    Attribs mStdAttribs, mPushedAttribs, mHilitedAttribs, mDimmedAttribs;

private:
    void mouseDragged(const QPointF& pos);

    Action mAction;
    std::array<Action, 4> tracking_;
    QImage image_;
    QString shown_;
    int tag_ = 0;
    QRectF lastTitleRect_;
    std::optional<mfpTitleAttribs> lastAttribs_;
};
