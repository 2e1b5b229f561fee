#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QString>

class QAbstractButton;

// Draws an ImageCustomButton: one of four pictures by state (normal, hover, pushed, dimmed), wide
// pictures stretched in three pieces with 10-point ends, and the title centred vertically in the
// title area, in a smaller font when it does not fit.
class ImageCustomButtonCell {
public:
    // The pictures of imageName: "<name>", "_Hilited", "_Pushed", "_Dimmed" (the normal one when
    // there is no dimmed picture). control is the button the cell draws; it is redrawn on changes.
    ImageCustomButtonCell(const QString& imageName, QAbstractButton* control);

    // Which picture the last drawing chose.
    enum class Look { Normal, Hover, Pushed, Dimmed };

    void setNormalBgImage(const QImage& image) { _normalBG = image; }
    void setHilitedBgImage(const QImage& image) { _overBG = image; }
    void setPushedBgImage(const QImage& image) { _hiliteBG = image; }
    void setDimmedBgImage(const QImage& image) { _inactiveBG = image; }
    void setBgImage(const QImage& normal, const QImage& over, const QImage& hilite);
    void setBackColor(const QColor& color) { _backColor = color; }
    void setFrameWidth(qreal width, qreal corner, const QColor& color);
    // An invalid over colour becomes the normal one 10% towards black.
    void setBackColor(const QColor& normal, const QColor& over, const QColor& hilite);
    void setToggled(bool toggled);
    bool isToggled() const { return _toggled; }
    // In the button's coordinates; the null rectangle restores the default area.
    void setTitleAreaRect(const QRectF& rect) { _titleAreaRect = rect; }
    QRectF titleAreaRect() const { return _titleAreaRect; }
    void setFillBGEnable(bool fill) { mIsFillBG = fill; }
    void setTitleColor(const QColor& color) { titleColor_ = color; }
    QColor titleColor() const { return titleColor_; }
    void setTitleAlignment(Qt::Alignment align) { titleAlign_ = align; }

    void mouseEntered(bool withEvent);
    void mouseExited();
    // A hidden button can see no leave event; it must not come back with a stale hover look.
    void forgetHover() { _mouseIsInside = false; }
    bool mouseIsInside() const { return _mouseIsInside; }

    void drawWithFrame(QPainter& painter, const QRectF& frame);

    Look lastLook() const { return lastLook_; }
    // The title area and font the last drawing used (after the pressed shift and the fitting).
    QRectF lastTitleRect() const { return lastTitleRect_; }
    qreal lastTitlePointSize() const { return lastTitlePointSize_; }

private:
    void redisplay();

    QPointer<QAbstractButton> control_;
    QColor _frameColor;
    qreal _corner = 1.0;
    qreal _frameWidth = 1.0;
    QColor _normalBkColor, _hiliteBkColor, _overBkColor;
    bool _mouseIsInside = false;
    bool _toggled = false;
    QImage _normalBG, _overBG, _hiliteBG, _inactiveBG;
    QRectF _titleAreaRect;
    QColor _backColor;
    bool mIsFillBG = true;
    QColor titleColor_;
    Qt::Alignment titleAlign_ = Qt::AlignHCenter;
    Look lastLook_ = Look::Normal;
    QRectF lastTitleRect_;
    qreal lastTitlePointSize_ = 0;
};
