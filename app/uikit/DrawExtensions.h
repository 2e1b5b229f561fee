#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QWidget;

// Drawing helpers for strings, images, paths and colours shared by every custom control. All
// geometry is in the y-down coordinates of the widget or image painted into; "truncated" drops the
// fraction towards zero so bitmaps land on whole points.

// Strings.
// Draws the text once, vertically centred in rect; rect's x and width are kept, and the horizontal
// alignment comes from align.
void drawLineIn(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                const QColor& color, Qt::Alignment align = Qt::AlignLeft);
// The largest size, stepping down by 0.1 point from fontSize, at which text in the application font
// (bold when asked) is narrower than maxWidth. Never below 1 point, where nothing would be readable.
qreal appropriateFontSize(const QString& text, qreal maxWidth, qreal fontSize, bool isBold);
// The text itself when it fits width; otherwise shortened at its end with "..." until it fits. Stops
// at "..." alone when nothing else fits.
QString stringWithinWidth(const QString& text, const QFont& font, int width);

// Images (drawn at their size in points: the image's own size over its device pixel ratio).
// Scaled into {truncated x, truncated y, width, height}.
void drawInRect(QPainter& painter, const QImage& image, const QRectF& rect);
// Unscaled copies down the column at rect's x while the next y is less than rect's height; at least
// one copy.
void drawTileInRect(QPainter& painter, const QImage& image, const QRectF& rect);
// Unscaled, centred in rect on whole points.
void drawInCenter(QPainter& painter, const QImage& image, const QRectF& rect,
                  QPainter::CompositionMode op = QPainter::CompositionMode_SourceOver);
// Scaled over the whole-point rectangle intRect(rect), at the given opacity.
void drawInFlippedVeiw(QPainter& painter, const QImage& image, const QRectF& rect,
                       QPainter::CompositionMode op, qreal fraction);
// Scaled into the largest rectangle of the image's aspect ratio centred in rect.
void drawFitInFlippedVeiw(QPainter& painter, const QImage& image, const QRectF& rect,
                          QPainter::CompositionMode op, qreal fraction);
// Unscaled with its top-left corner at the truncated point.
void drawInFlippedVeiw(QPainter& painter, const QImage& image, const QPointF& at,
                       QPainter::CompositionMode op, qreal fraction);
// As the rectangle form, painting into another image.
void drawInFlippedImage(QImage& target, const QImage& image, const QRectF& rect, QPainter::CompositionMode op,
                        qreal fraction);
// A horizontally stretchable picture in three pieces: the ends (bothEnds points wide) stretch only
// vertically, the middle in both directions.
void drawWithTripartionInRect(QPainter& painter, const QImage& image, const QRectF& rect, qreal bothEnds,
                              QPainter::CompositionMode op);
// A new grey image of the same size (8 or 16 bits per sample), composed over white. The source is
// left untouched.
QImage grayscale(const QImage& image, int bitsPerSample);
// The image's size in points.
QSizeF imagePointSize(const QImage& image);

// Paths. Each rounded corner spans 2c along both edges that meet there.
QPainterPath roundRect(const QRectF& rect, qreal corner);
// Open outline of a tab standing on the rectangle's bottom edge: up the left edge, round corner,
// along the top edge, round corner, down the right edge.
QPainterPath topTabFramePath(const QRectF& rect, qreal corner);
// The thinnest line the device draws, unantialiased, in the painter's pen colour; antialiasing is
// on afterwards.
void strokeThinLineFrom(QPainter& painter, const QPointF& from, const QPointF& to);

// Colours.
// Six hexadecimal digits, optionally after "#". A missing or bad digit counts as 0.
QColor colorWithHtml(const QString& html);
// The drop-destination mark of the PDF editor's page table.
QColor pdfInsertColor();

// Controls: YES when the widget's window is not on screen, else whether that window is active.
bool isActive(const QWidget* widget);
