/*
 * Cuts one state row out of a stacked picture and paints it, at its own size or scaled. Rows are
 * computed in points and converted by toPixels, because drawImage takes its source rectangle in
 * image pixels.
 */
#include "PackedImage.h"

#include "DrawExtensions.h"

// In a 20 x 80 point picture with 4 rows, row 3 is {0, 40, 20, 20}. The row count starts at 0, so
// nothing is drawn before setNumOfRow.
QRectF PackedImage::rowRect(int row) const {
    if (_numOfRow <= 0 || row < 1 || row > _numOfRow || image_.isNull())
        return {};
    const QSizeF size = imagePointSize(image_);
    const qreal h = size.height() / _numOfRow;
    return {0, h * (row - 1), size.width(), h};
}

static QRectF toPixels(const QRectF& r, qreal ratio) {
    return {r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio};
}

void PackedImage::compositeRow(QPainter& painter, int row, const QPointF& at,
                               QPainter::CompositionMode op) const {
    const QRectF strip = rowRect(row);
    if (strip.isEmpty())
        return;
    // Saving and restoring keeps the composition mode out of the caller's later drawing.
    painter.save();
    painter.setCompositionMode(op);
    painter.drawImage(QRectF(at, strip.size()), image_, toPixels(strip, image_.devicePixelRatio()));
    painter.restore();
}

void PackedImage::drawRow(QPainter& painter, int row, const QRectF& dst, const QRectF& source,
                          QPainter::CompositionMode op) const {
    const QRectF strip = rowRect(row);
    if (strip.isEmpty())
        return;
    const QRectF src(source.x(), strip.y(), source.width(), strip.height());
    painter.save();
    painter.setCompositionMode(op);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(dst, image_, toPixels(src, image_.devicePixelRatio()));
    painter.restore();
}
