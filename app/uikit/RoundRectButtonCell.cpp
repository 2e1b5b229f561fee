/*
 * Keeps the colours, pictures and hover flag of a button and paints it from them on request. Hover
 * calls change the flag and ask the control for a repaint; drawWithFrame then combines the flag
 * with the control's own pressed, enabled and window state to choose one look, and records it in
 * lastLook_. The setters store values without repainting, so the owner has to call update() after
 * them.
 */
#include "RoundRectButtonCell.h"

#include "DrawExtensions.h"
#include "ImageNamed.h"

#include <QAbstractButton>

static QColor towardsBlack(const QColor& c, qreal f) {
    return QColor::fromRgbF(float(c.redF() * (1 - f)), float(c.greenF() * (1 - f)),
                            float(c.blueF() * (1 - f)), float(c.alphaF()));
}

// The default hover colour is computed from _normalBkColor, which works because that member is
// declared before _overBkColor: 0.8, 0.8, 1.0 becomes 0.72, 0.72, 0.9.
RoundRectButtonCell::RoundRectButtonCell(QAbstractButton* control)
    : control_(control), _frameColor(Qt::gray), _normalBkColor(QColor::fromRgbF(0.8f, 0.8f, 1.0f)),
      _hiliteBkColor(QColor::fromRgbF(1.0f, 0.5f, 0.5f)), _overBkColor(towardsBlack(_normalBkColor, 0.1)),
      _normalBG(qlr::imageNamed(QStringLiteral("Pattern-Green"))),
      _overBG(qlr::imageNamed(QStringLiteral("Pattern-Yellow"))),
      _hiliteBG(qlr::imageNamed(QStringLiteral("Pattern-Red"))),
      _inactiveBG(qlr::imageNamed(QStringLiteral("Pattern-Gray"))),
      titleColor_(colorWithHtml(QStringLiteral("3C3C3C"))) {}

void RoundRectButtonCell::setFrameWidth(qreal width, qreal corner, const QColor& color) {
    _frameWidth = width;
    _corner = corner;
    _frameColor = color;
}

void RoundRectButtonCell::setBackColor(const QColor& normal, const QColor& over, const QColor& hilite) {
    _normalBkColor = normal;
    _overBkColor = over.isValid() ? over : towardsBlack(normal, 0.1);
    _hiliteBkColor = hilite;
}

void RoundRectButtonCell::setBgImage(const QImage& normal, const QImage& over, const QImage& hilite) {
    _normalBG = normal;
    _overBG = over;
    _hiliteBG = hilite;
}

void RoundRectButtonCell::mouseEntered(bool) {
    if (!control_ || !control_->isEnabled())
        return;
    _mouseIsInside = true;
    control_->update();
}

void RoundRectButtonCell::mouseExited() {
    if (!control_ || !control_->isEnabled())
        return;
    _mouseIsInside = false;
    control_->update();
}

void RoundRectButtonCell::drawWithFrame(QPainter& painter, const QRectF& f) {
    if (!control_)
        return;
    const QAbstractButton& view = *control_;
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so the path is inset by half the line width (0.5 for a
    // width of 1) to keep the border inside the frame.
    const qreal half = _frameWidth / 2;
    const QPainterPath path = roundRect(f.adjusted(half, half, -half, -half), _corner);
    painter.fillPath(path, view.palette().color(QPalette::Window));

    QColor color = _normalBkColor;
    const QImage* picture = &_normalBG;
    lastLook_ = Look::Normal;
    if (view.isDown()) {
        // A press uses up the hover, so after release the hover look stays away until mouseEntered
        // is called again.
        _mouseIsInside = false;
        color = _hiliteBkColor;
        picture = &_hiliteBG;
        lastLook_ = Look::Pushed;
    } else if (_mouseIsInside) {
        color = _overBkColor;
        picture = &_overBG;
        lastLook_ = Look::Over;
    }
    // Tested last so that it overrides both the pressed and the hover look.
    if (!view.isEnabled() || !isActive(&view)) {
        color = colorWithHtml(QStringLiteral("EFF0F1"));
        picture = &_inactiveBG;
        lastLook_ = Look::Inactive;
    }

    if (!picture->isNull()) {
        // The clip must end before the border is stroked, or its outer half would be cut off.
        painter.save();
        painter.setClipPath(path);
        painter.fillRect(f, Qt::white);
        drawInRect(painter, *picture, f.adjusted(2, 2, -2, -2));
        painter.restore();
    } else {
        painter.fillPath(path, color);
    }
    painter.strokePath(path, QPen(_frameColor, _frameWidth));

    QRectF content = f.adjusted(5, 2, -5, -2);
    qreal offset = 0;
    if (!view.icon().isNull()) {
        const QImage icon = view.icon().pixmap(view.iconSize(), view.devicePixelRatioF()).toImage();
        const qreal iw = imagePointSize(icon).width();
        drawInCenter(painter, icon, QRectF(content.x(), content.y(), iw, content.height()));
        offset = 2 + iw;
    }
    // With a 96x24 frame, a 16 wide icon and a line width of 1, the title starts at 5 + 18 + 0.5 =
    // 23.5 and is 67 wide.
    QRectF title(content.x() + offset, content.y(), content.width() - offset, content.height());
    title.adjust(half, half, -half, -half);
    if (!view.text().isEmpty())
        drawLineIn(painter, view.text(), title, view.font(),
                   view.isEnabled() ? titleColor_ : colorWithHtml(QStringLiteral("A7ADB6")),
                   Qt::AlignHCenter);
}
