/*
 * Paints a stored picture, and one oversized side is enough to switch from centring to fitting:
 * 200x10 in a 100x100 widget is fitted. A null picture paints nothing.
 */
#include "mfpSimpleImageView.h"

#include "DrawExtensions.h"
#include "RectHelpers.h"

#include <QPainter>

void mfpSimpleImageView::setImage(const QImage& image) {
    image_ = image;
    update();
}

void mfpSimpleImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = imagePointSize(image_);
    if (size.width() <= width() && size.height() <= height())
        drawInCenter(painter, image_, QRectF(rect()));
    else
        drawFitInFlippedVeiw(painter, image_, QRectF(rect()), QPainter::CompositionMode_SourceOver, 1.0);
}
