#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRectF>

class QAbstractButton;

// Draws a RoundRectButton: a rounded rectangle filled with a background picture (or colour) that
// changes on hover and press, greys out when disabled or when the window is inactive, with an
// optional icon at the left and a vertically centred title.
class RoundRectButtonCell {
public:
    explicit RoundRectButtonCell(QAbstractButton* control);

    enum class Look { Normal, Over, Pushed, Inactive };

    void setFrameWidth(qreal width, qreal corner, const QColor& color);
    // An invalid over colour becomes the normal one 10% towards black.
    void setBackColor(const QColor& normal, const QColor& over, const QColor& hilite);
    void setBgImage(const QImage& normal, const QImage& over, const QImage& hilite);
    void setTitleColor(const QColor& color) { titleColor_ = color; }

    void mouseEntered(bool withEvent);
    void mouseExited();
    bool mouseIsInside() const { return _mouseIsInside; }

    void drawWithFrame(QPainter& painter, const QRectF& frame);
    Look lastLook() const { return lastLook_; }

private:
    QPointer<QAbstractButton> control_;
    QColor _frameColor;
    qreal _corner = 1.0;
    qreal _frameWidth = 1.0;
    QColor _normalBkColor, _hiliteBkColor, _overBkColor;
    bool _mouseIsInside = false;
    QImage _normalBG, _overBG, _hiliteBG, _inactiveBG;
    QColor titleColor_;
    Look lastLook_ = Look::Normal;
};
