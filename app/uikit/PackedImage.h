#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

// A picture holding N equally high state rows stacked vertically. Rows are numbered from 1 at the
// top to N at the bottom.
class PackedImage {
public:
    PackedImage() = default;
    explicit PackedImage(QImage image) : image_(std::move(image)) {}

    const QImage& image() const { return image_; }
    void setNumOfRow(int rows) { _numOfRow = rows; }
    int numOfRow() const { return _numOfRow; }

    // Row r's strip in points, y down from the picture's top; empty for a row outside 1..N.
    QRectF rowRect(int row) const;
    // Row r unscaled with its top-left corner at the point.
    void compositeRow(QPainter& painter, int row, const QPointF& at,
                      QPainter::CompositionMode op = QPainter::CompositionMode_SourceOver) const;
    // Row r scaled into dst; only source's x and width are used, the strip's y and height come
    // from the row.
    void drawRow(QPainter& painter, int row, const QRectF& dst, const QRectF& source,
                 QPainter::CompositionMode op = QPainter::CompositionMode_SourceOver) const;

private:
    QImage image_;
    int _numOfRow = 0;
};
