/*
 * Draws text, images and shapes through a QPainter, and supplies measurements, colours and the
 * window state for drawing. Image sizes are taken in points, that is pixels divided by the image's
 * device pixel ratio; the three-part drawing and the grey conversion also work in pixels. The
 * flipped-view functions lead to drawScaled(), which applies composition mode and opacity in one
 * place. Where a function changes pen, font or composition mode on the caller's painter, it does
 * so between save() and restore(), so those settings come back.
 */
#include "DrawExtensions.h"

#include "RectHelpers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

void drawLineIn(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                const QColor& color, Qt::Alignment align) {
    const QFontMetricsF metrics(font);
    const qreal h = metrics.height();
    const QRectF line(rect.x(), rect.y() + (rect.height() - h) * 0.5, rect.width(), h);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // The box is already centred (a 16-high font in a height of 30 starts 7 down), so the vertical
    // part of align is replaced by AlignTop.
    painter.drawText(line, int((align & Qt::AlignHorizontal_Mask) | Qt::AlignTop) | Qt::TextSingleLine, text);
    painter.restore();
}

qreal appropriateFontSize(const QString& text, qreal maxWidth, qreal fontSize, bool isBold) {
    constexpr qreal kSmallest = 1.0;
    QFont font = QApplication::font();
    font.setBold(isBold);
    qreal size = fontSize;
    for (;;) {
        font.setPointSizeF(size);
        const qreal w = QFontMetricsF(font).horizontalAdvance(text);
        // The size falls by 0.1 a round until the text is narrower than maxWidth, and is never
        // raised above the one given. The result holds for the application font in the same
        // weight, so the text should be drawn with that font.
        if (w < maxWidth)
            return size;
        size -= 0.1;
        if (size <= kSmallest)
            return kSmallest;
        if (!(w > maxWidth))
            return size;
    }
}

QString stringWithinWidth(const QString& text, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // The first try drops two characters for the dots, and each further round one more. The floor
    // of 0 matters for a one-character text, as left() with a negative count returns the whole
    // string. If even the dots are too wide, they are still returned.
    qsizetype keep = std::max<qsizetype>(0, text.size() - 2);
    auto shortened = [&](qsizetype n) {
        // Never cut a surrogate pair in half.
        if (n > 0 && text.at(n - 1).isHighSurrogate())
            --n;
        return text.left(n) + dots;
    };
    QString result = shortened(keep);
    while (keep > 0 && metrics.horizontalAdvance(result) > width)
        result = shortened(--keep);
    return result;
}

QSizeF imagePointSize(const QImage& image) {
    return image.deviceIndependentSize();
}

void drawInRect(QPainter& painter, const QImage& image, const QRectF& rect) {
    if (image.isNull())
        return;
    painter.drawImage(QRectF(std::trunc(rect.x()), std::trunc(rect.y()), rect.width(), rect.height()), image);
}

void drawTileInRect(QPainter& painter, const QImage& image, const QRectF& rect) {
    const qreal h = imagePointSize(image).height();
    // A tile without height would never move y on, and the loop below would not end.
    if (image.isNull() || !(h > 0))
        return;
    qreal y = rect.y();
    do {
        painter.drawImage(QPointF(rect.x(), y), image);
        y += h;
    } while (y < rect.height());
}

void drawInCenter(QPainter& painter, const QImage& image, const QRectF& rect, QPainter::CompositionMode op) {
    if (image.isNull())
        return;
    const QSizeF size = imagePointSize(image);
    const QPointF at(std::trunc(rect.x() + (rect.width() - size.width()) * 0.5),
                     std::trunc(rect.y() + (rect.height() - size.height()) * 0.5));
    painter.save();
    painter.setCompositionMode(op);
    painter.drawImage(at, image);
    painter.restore();
}

static void drawScaled(QPainter& painter, const QImage& image, const QRectF& target,
                       QPainter::CompositionMode op, qreal fraction) {
    if (image.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(op);
    // Multiplied with the opacity already set: 0.5 on a painter at 0.5 draws at 0.25.
    painter.setOpacity(painter.opacity() * fraction);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void drawInFlippedVeiw(QPainter& painter, const QImage& image, const QRectF& rect,
                       QPainter::CompositionMode op, qreal fraction) {
    drawScaled(painter, image, intRect(rect), op, fraction);
}

void drawFitInFlippedVeiw(QPainter& painter, const QImage& image, const QRectF& rect,
                          QPainter::CompositionMode op, qreal fraction) {
    const QRectF fit = fitRect(rect.size(), imagePointSize(image));
    // fitRect() is given sizes alone, so its result is moved to the rect's corner.
    drawScaled(painter, image, fit.translated(rect.topLeft()), op, fraction);
}

void drawInFlippedVeiw(QPainter& painter, const QImage& image, const QPointF& at,
                       QPainter::CompositionMode op, qreal fraction) {
    drawScaled(painter, image, QRectF(QPointF(std::trunc(at.x()), std::trunc(at.y())), imagePointSize(image)),
               op, fraction);
}

void drawInFlippedImage(QImage& target, const QImage& image, const QRectF& rect, QPainter::CompositionMode op,
                        qreal fraction) {
    if (target.isNull())
        return;
    QPainter painter(&target);
    drawInFlippedVeiw(painter, image, rect, op, fraction);
}

void drawWithTripartionInRect(QPainter& painter, const QImage& image, const QRectF& rect, qreal e,
                              QPainter::CompositionMode op) {
    if (image.isNull())
        return;
    const qreal r = image.devicePixelRatio();
    const QSizeF size = imagePointSize(image);
    const qreal iw = size.width(), ih = size.height();
    // Source rectangles are in pixels, targets in points: e = 5 at ratio 2 reads 10 pixels.
    auto px = [r](const QRectF& pts) {
        return QRectF(pts.x() * r, pts.y() * r, pts.width() * r, pts.height() * r);
    };
    painter.save();
    painter.setCompositionMode(op);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect.x(), rect.y(), e, rect.height()), image, px({0, 0, e, ih}));
    // The middle takes up the change in width: a 30-point image with e = 5 stretches its 20 middle
    // points over 90 in a 100-point rect. Image and rect must be at least 2 * e wide, or a width
    // here turns negative.
    painter.drawImage(QRectF(rect.x() + e, rect.y(), rect.width() - 2 * e, rect.height()), image,
                      px({e, 0, iw - 2 * e, ih}));
    painter.drawImage(QRectF(rect.x() + rect.width() - e, rect.y(), e, rect.height()), image,
                      px({iw - e, 0, e, ih}));
    painter.restore();
}

QImage grayscale(const QImage& image, int bitsPerSample) {
    if (image.isNull())
        return {};
    QImage flat(image.size(), QImage::Format_ARGB32_Premultiplied);
    flat.fill(Qt::white);
    {
        // The block ends the painter before flat is read. The source is drawn at ratio 1 to copy
        // pixel for pixel; at ratio 2 it would cover just a quarter of flat.
        QPainter painter(&flat);
        QImage source = image;
        source.setDevicePixelRatio(1);
        painter.drawImage(0, 0, source);
    }
    QImage grey =
        flat.convertToFormat(bitsPerSample > 8 ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8);
    grey.setDevicePixelRatio(image.devicePixelRatio());
    return grey;
}

// Each corner takes up 2 * c along both edges, with the curve's control points at c, so c = 3
// rounds 6 points. On sides shorter than 4 * c the straight parts would run backwards.
QPainterPath roundRect(const QRectF& rect, qreal c) {
    const qreal x = rect.x(), y = rect.y(), X = rect.x() + rect.width(), Y = rect.y() + rect.height();
    QPainterPath path;
    path.moveTo(x, y + 2 * c);
    path.lineTo(x, Y - 2 * c);
    path.cubicTo(x, Y - c, x + c, Y, x + 2 * c, Y);
    path.lineTo(X - 2 * c, Y);
    path.cubicTo(X - c, Y, X, Y - c, X, Y - 2 * c);
    path.lineTo(X, y + 2 * c);
    path.cubicTo(X, y + c, X - c, y, X - 2 * c, y);
    path.lineTo(x + 2 * c, y);
    path.cubicTo(x + c, y, x, y + c, x, y + 2 * c);
    return path;
}

QPainterPath topTabFramePath(const QRectF& rect, qreal c) {
    // y grows downwards here, so the tab's closed edge is the one at the smallest y.
    const qreal x = rect.x(), y = rect.y(), X = rect.x() + rect.width(), Y = rect.y() + rect.height();
    QPainterPath path;
    // The path starts and ends at Y without closing, so a stroke leaves that edge open.
    path.moveTo(x, Y);
    path.lineTo(x, y + 2 * c);
    path.cubicTo(x, y + c, x + c, y, x + 2 * c, y);
    path.lineTo(X - 2 * c, y);
    path.cubicTo(X - c, y, X, y + c, X, y + 2 * c);
    path.lineTo(X, Y);
    return path;
}

void strokeThinLineFrom(QPainter& painter, const QPointF& from, const QPointF& to) {
    // Set before save(), so restore() does not undo it; antialiasing is on when this returns,
    // whatever it was before. Width 0 makes a cosmetic pen, one device pixel wide under any
    // scaling.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = painter.pen();
    pen.setWidthF(0);
    painter.save();
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing, true);
}

static int hexDigit(const QString& s, qsizetype i) {
    if (i >= s.size())
        return 0;
    const char16_t ch = s.at(i).unicode();
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

QColor colorWithHtml(const QString& html) {
    const qsizetype start = html.startsWith(QLatin1Char('#')) ? 1 : 0;
    int c[3];
    // "3C3C3C" gives 3 * 16 + 12 = 60 for each channel. Missing or non-hex digits count as 0, so
    // "#FFF" reads as 255, 240, 0 and not as white.
    for (int k = 0; k < 3; ++k)
        c[k] = hexDigit(html, start + 2 * k) * 16 + hexDigit(html, start + 2 * k + 1);
    return QColor(c[0], c[1], c[2]);
}

QColor pdfInsertColor() {
    return QColor::fromRgbF(125 / 255.0f, 90 / 255.0f, 1.0f, 1.0f);
}

bool isActive(const QWidget* widget) {
    // No widget, or one whose window is hidden, counts as active, so drawing outside a visible
    // window gets the active answer.
    if (!widget)
        return true;
    const QWidget* top = widget->window();
    if (!top->isVisible())
        return true;
    return top->isActiveWindow();
}
