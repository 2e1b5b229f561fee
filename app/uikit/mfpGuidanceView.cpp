/*
 * Fills just the exposed part of the panel with one flat colour.
 */
#include "mfpGuidanceView.h"

#include "DrawExtensions.h"

#include <QPaintEvent>
#include <QPainter>

void mfpGuidanceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), colorWithHtml(QStringLiteral("E7EAEF")));
}
