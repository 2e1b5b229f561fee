#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Small rectangle arithmetic used by the kit's drawing code. Rectangles are {x, y, w, h} in y-down
// view coordinates: "top" is the edge at y, "bottom" the edge at y + h.

QRectF moveRectLeft(QRectF rect, qreal d);
QRectF moveRectRight(QRectF rect, qreal d);
QRectF moveRectTop(QRectF rect, qreal d);
QRectF moveRectBottom(QRectF rect, qreal d);
QRectF moveRectLeftToWidth(QRectF rect, qreal width);
QRectF moveRectTopToHeight(QRectF rect, qreal height);
QPointF leftBottomOfRect(QRectF rect);
// The content scaled (up or down, aspect kept) to fit the box at the origin, centred. An empty box or
// content gives the null rectangle instead of dividing by zero.
QRectF fitRect(QSizeF box, QSizeF content);
QRectF intRect(QRectF rect);
