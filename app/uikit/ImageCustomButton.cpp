/*
 * Joins a Qt button to the cell that paints it. The widget deals with visibility, presses and
 * size, and passes hover, toggling and the title area on to the cell, which paintEvent calls to
 * draw. Both constructors end in setImageName, so cell_ is set before the button can be used.
 */
#include "ImageCustomButton.h"

#include "DrawExtensions.h"
#include "ImageNamed.h"

#include <QMouseEvent>
#include <QPainter>

ImageCustomButton::ImageCustomButton(QWidget* parent) : ImageCustomButton(QString(), parent) {}

ImageCustomButton::ImageCustomButton(const QString& imageName, QWidget* parent) : RollOverButton(parent) {
    setImageName(imageName);
}

ImageCustomButton::~ImageCustomButton() = default;

// The toggled look and the title area are copied over before the old cell is destroyed; other cell
// settings, such as title colour and alignment, start again from their defaults. A pointer
// obtained earlier from cell() is invalid after this call.
void ImageCustomButton::setImageName(const QString& imageName) {
    auto cell = std::make_unique<ImageCustomButtonCell>(imageName, this);
    if (cell_) {
        cell->setToggled(cell_->isToggled());
        cell->setTitleAreaRect(cell_->titleAreaRect());
    }
    cell_ = std::move(cell);
    imageName_ = imageName;
    update();
}

void ImageCustomButton::setVisible(bool visible) {
    _invisible = !visible;
    RollOverButton::setVisible(visible);
    if (QWidget* top = window(); top && top != this)
        top->update();
}

void ImageCustomButton::setTitleAreaRect(const QRectF& rect) {
    cell_->setTitleAreaRect(rect);
    update();
}

void ImageCustomButton::setFillBGEnable(bool fill) {
    cell_->setFillBGEnable(fill);
    update();
}

void ImageCustomButton::cellMouseEntered(bool withEvent) {
    cell_->mouseEntered(withEvent);
}

void ImageCustomButton::cellMouseExited() {
    cell_->mouseExited();
}

// Follows the normal picture's size in points: 200 x 40 pixels at ratio 2 give a hint of 100 x 20.
QSize ImageCustomButton::sizeHint() const {
    const QImage normal = qlr::imageNamed(imageName_);
    if (!normal.isNull())
        return imagePointSize(normal).toSize();
    return RollOverButton::sizeHint();
}

void ImageCustomButton::paintEvent(QPaintEvent*) {
    if (_invisible)
        return;
    QPainter painter(this);
    cell_->drawWithFrame(painter, QRectF(rect()));
}

void ImageCustomButton::mousePressEvent(QMouseEvent* event) {
    // An ignored press goes on to the parent widget, and skipping the base class keeps the button
    // from going down.
    if (_invisible) {
        event->ignore();
        return;
    }
    RollOverButton::mousePressEvent(event);
}

void ImageCustomButton::mouseReleaseEvent(QMouseEvent* event) {
    if (_invisible) {
        event->ignore();
        return;
    }
    RollOverButton::mouseReleaseEvent(event);
}

void ImageCustomButton::hideEvent(QHideEvent* event) {
    // Needed here because the cell's mouseExited returns early for a hidden control and would
    // leave the hover flag set.
    cell_->forgetHover();
    RollOverButton::hideEvent(event);
}
