/*
 * Switches a button between two sets of picture names and sizes as the sub-view's width changes.
 * setMultiImage records both sets, superViewResizedNotified stores the size of the box that
 * posted, and changeImagesIfNeed compares its width with _borderWidth and has applySet copy the
 * chosen set into the inherited members. Until setMultiImage has run, sizes are remembered but
 * nothing switches.
 */
#include "MFPMultiImageTextButton.h"

#include "DrawExtensions.h"
#include "ImageNamed.h"
#include "NotificationCenter.h"

#include <QWidget>

void MFPMultiImageTextButton::setMultiImage(const QString& base, qreal viewWidth) {
    // Later calls ignore their arguments and reapply the current set. Capturing again in small
    // mode would record the small names as the large set.
    if (_hasMultiImages) {
        refreshButton();
        return;
    }
    using qlr::ImageState;
    _largeMode = true;
    _hasMultiImages = true;
    _normalSName = base;
    _pushedSName = qlr::stateImageName(base, ImageState::Pushed);
    _hilitedSName = qlr::stateImageName(base, ImageState::Hilited);
    _dimmedSName = qlr::stateImageName(base, ImageState::Dimmed);
    _smallBtnSize = imagePointSize(qlr::imageNamed(base));
    _normalLName = mStdImageName;
    _pushedLName = mPushedImageName;
    _hilitedLName = mHilitedImageName;
    _dimmedLName = mDimmedImageName;
    _largeBtnSize = imagePointSize(qlr::imageNamed(mStdImageName));
    _borderWidth = viewWidth;
    _title = mTitle;
    // A size received earlier is applied at once; otherwise the button stays in large mode until
    // the first notification.
    if (!_superViewSize.isNull())
        changeImagesIfNeed();
}

void MFPMultiImageTextButton::superViewResizedNotified(const qlr::Notification& notification) {
    if (const auto* box = qobject_cast<const QWidget*>(notification.object))
        _superViewSize = box->size();
    changeImagesIfNeed();
    MFPRightSubViewTextButton::superViewResizedNotified(notification);
}

void MFPMultiImageTextButton::applySet(bool large) {
    if (large) {
        mStdImageName = _normalLName;
        mPushedImageName = _pushedLName;
        mHilitedImageName = _hilitedLName;
        mDimmedImageName = _dimmedLName;
        mTitle = _title;
        if (!_largeBtnSize.isEmpty())
            resize(_largeBtnSize.toSize());
    } else {
        mStdImageName = _normalSName;
        mPushedImageName = _pushedSName;
        mHilitedImageName = _hilitedSName;
        mDimmedImageName = _dimmedSName;
        // The small set shows no title; _title keeps the text for the return to the large set.
        mTitle.clear();
        if (!_smallBtnSize.isEmpty())
            resize(_smallBtnSize.toSize());
    }
    _largeMode = large;
    // The look must follow the new names even before the window has been active once.
    const QString name = isEnabled() || mDimmedImageName.isEmpty() ? mStdImageName : mDimmedImageName;
    showImageNamed(name);
    mSetStdImage();
    update();
}

void MFPMultiImageTextButton::changeImagesIfNeed() {
    if (!_hasMultiImages)
        return;
    // Both comparisons are strict, so the exact switch width keeps the current set: with
    // _borderWidth 600, 599 selects small, 601 selects large and 600 changes nothing.
    if (_largeMode && _superViewSize.width() < _borderWidth)
        applySet(false);
    else if (!_largeMode && _superViewSize.width() > _borderWidth)
        applySet(true);
}

void MFPMultiImageTextButton::refreshButton() {
    if (_hasMultiImages)
        applySet(_largeMode);
}
