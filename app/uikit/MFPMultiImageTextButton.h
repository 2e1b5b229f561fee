#pragma once

#include "MFPRightSubViewTextButton.h"

#include <QSizeF>

// A right-hand sub-view button with two picture sets: a large one with its title and a small one
// without, chosen by the sub-view's width against a switch width.
class MFPMultiImageTextButton : public MFPRightSubViewTextButton {
public:
    explicit MFPMultiImageTextButton(QWidget* parent = nullptr) : MFPRightSubViewTextButton(parent) {}

    // The small set is base and its state names; the large set is the names the button has now.
    void setMultiImage(const QString& base, qreal viewWidth);
    void superViewResizedNotified(const qlr::Notification& notification) override;
    void changeImagesIfNeed();
    void refreshButton();
    bool isLargeMode() const { return _largeMode; }

private:
    void applySet(bool large);

    bool _largeMode = false;
    QString _normalSName, _pushedSName, _hilitedSName, _dimmedSName;
    QString _normalLName, _pushedLName, _hilitedLName, _dimmedLName;
    qreal _borderWidth = 0;
    QSizeF _superViewSize{0, 0};
    bool _hasMultiImages = false;
    QSizeF _smallBtnSize{0, 0}, _largeBtnSize{0, 0};
    QString _title;
};
