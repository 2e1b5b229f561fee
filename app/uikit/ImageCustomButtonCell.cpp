/*
 * Paints a button from its current state: drawWithFrame fills the background, picks one picture,
 * fits it to the frame and puts the title on top. The named pictures are loaded once, in the
 * constructor, while toggling and hovering just change a flag and ask the control to repaint. The
 * look, title rectangle and font size used are stored for callers to read afterwards.
 */
#include "ImageCustomButtonCell.h"

#include "DrawExtensions.h"
#include "ImageNamed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>

#include <cmath>

// Scales each colour channel by 1 - f and keeps alpha: with f = 0.1, a channel of 0.8 becomes
// 0.72.
static QColor towardsBlack(const QColor& c, qreal f) {
    return QColor::fromRgbF(float(c.redF() * (1 - f)), float(c.greenF() * (1 - f)),
                            float(c.blueF() * (1 - f)), float(c.alphaF()));
}

// _overBkColor is computed from _normalBkColor. Members are initialised in declaration order, so
// the header must keep _normalBkColor ahead of it.
ImageCustomButtonCell::ImageCustomButtonCell(const QString& imageName, QAbstractButton* control)
    : control_(control), _frameColor(Qt::gray), _normalBkColor(QColor::fromRgbF(0.8f, 0.8f, 1.0f)),
      _hiliteBkColor(QColor::fromRgbF(1.0f, 0.5f, 0.5f)), _overBkColor(towardsBlack(_normalBkColor, 0.1)),
      titleColor_(colorWithHtml(QStringLiteral("3C3C3C"))) {
    // An empty name leaves the four pictures null; the cell then draws just its background and
    // title until pictures are set.
    if (!imageName.isEmpty()) {
        using qlr::ImageState;
        _normalBG = qlr::stateImageNamed(imageName, ImageState::Normal);
        _overBG = qlr::stateImageNamed(imageName, ImageState::Hilited);
        _hiliteBG = qlr::stateImageNamed(imageName, ImageState::Pushed);
        _inactiveBG = qlr::stateImageNamed(imageName, ImageState::Dimmed);
    }
}

void ImageCustomButtonCell::setBgImage(const QImage& normal, const QImage& over, const QImage& hilite) {
    _normalBG = normal;
    _overBG = over;
    _hiliteBG = hilite;
}

void ImageCustomButtonCell::setFrameWidth(qreal width, qreal corner, const QColor& color) {
    _frameWidth = width;
    _corner = corner;
    _frameColor = color;
}

void ImageCustomButtonCell::setBackColor(const QColor& normal, const QColor& over, const QColor& hilite) {
    _normalBkColor = normal;
    _overBkColor = over.isValid() ? over : towardsBlack(normal, 0.1);
    _hiliteBkColor = hilite;
}

void ImageCustomButtonCell::setToggled(bool toggled) {
    _toggled = toggled;
    redisplay();
}

void ImageCustomButtonCell::redisplay() {
    if (control_)
        control_->update();
}

void ImageCustomButtonCell::mouseEntered(bool) {
    // Qt delivers enter events from the current pointer position, so there is no stale event to drop.
    if (!control_ || control_->isHidden() || !control_->isEnabled())
        return;
    _mouseIsInside = true;
    redisplay();
}

void ImageCustomButtonCell::mouseExited() {
    if (!control_ || control_->isHidden() || !control_->isEnabled())
        return;
    _mouseIsInside = false;
    redisplay();
}

void ImageCustomButtonCell::drawWithFrame(QPainter& painter, const QRectF& frame) {
    if (!control_)
        return;
    const QAbstractButton& view = *control_;
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the frame width on each side: a 100 x 20 frame with width 1 gives a 99 x 19
    // path starting at (0.5, 0.5).
    const QPainterPath path = roundRect(
        frame.adjusted(_frameWidth / 2, _frameWidth / 2, -_frameWidth / 2, -_frameWidth / 2), _corner);
    if (mIsFillBG)
        painter.fillPath(path, _backColor.isValid() ? _backColor : view.palette().color(QPalette::Window));

    const bool highlighted = view.isDown();
    const QImage* picture = &_normalBG;
    lastLook_ = Look::Normal;
    if (highlighted || _toggled) {
        // Drawing the pushed look also ends the hover, so after the release the normal picture
        // shows until mouseEntered is called again.
        _mouseIsInside = false;
        picture = &_hiliteBG;
        lastLook_ = Look::Pushed;
    } else if (_mouseIsInside) {
        picture = &_overBG;
        lastLook_ = Look::Hover;
    }
    // Tested last so that it overrides the choices above: a disabled button is dimmed even while
    // toggled or hovered.
    if (!view.isEnabled() || !isActive(&view)) {
        picture = &_inactiveBG;
        lastLook_ = Look::Dimmed;
    }

    if (!picture->isNull()) {
        // For a 60-point picture, a 100-point frame is drawn in three pieces, while a 50-point
        // frame gets the whole picture scaled. Frames of 40 points or less are also scaled whole,
        // however narrow the picture is.
        const qreal w = imagePointSize(*picture).width();
        if (frame.width() > w && frame.width() > 40)
            drawWithTripartionInRect(painter, *picture, frame, 10, QPainter::CompositionMode_SourceOver);
        else
            drawInRect(painter, *picture, frame);
    }

    QRectF t = _titleAreaRect.isNull() ? frame.adjusted(5, 2, -5, -2) : _titleAreaRect;
    const QString title = view.text();
    // Without a title, lastTitleRect_ and lastTitlePointSize_ keep the values of an earlier
    // drawing.
    if (title.isEmpty())
        return;
    QFont font = view.font();
    if (QFontMetricsF(font).horizontalAdvance(title) > t.width() - 1) {
        const qreal size =
            appropriateFontSize(title, t.width() - 1, QApplication::font().pointSizeF(), false);
        // appropriateFontSize measures with the application font, so the title must switch to that
        // font for the size to hold.
        font = QApplication::font();
        // Cutting to tenths rounds down, so 9.37 becomes 9.3 and the title does not grow past the
        // measured width.
        font.setPointSizeF(std::max(1.0, std::trunc(size * 10) / 10));
    }
    // The title moves with a press; a button that is already toggled keeps it in place.
    if (highlighted && !_toggled)
        t.translate(1, 1);
    t.adjust(_frameWidth / 2, _frameWidth / 2, -_frameWidth / 2, -_frameWidth / 2);
    lastTitleRect_ = t;
    lastTitlePointSize_ = font.pointSizeF();
    drawLineIn(painter, title, t, font,
               view.isEnabled() ? titleColor_ : colorWithHtml(QStringLiteral("A7ADB6")), titleAlign_);
}
