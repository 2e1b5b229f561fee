/*
 * A flat panel that records its parent at construction, so the saved parent is known before the
 * first hide.
 */
#include "mfpModeParentView.h"

#include "DrawExtensions.h"

#include <QPaintEvent>
#include <QPainter>

mfpModeParentView::mfpModeParentView(QWidget* parent) : Showable<QWidget>(parent) {
    rememberSuperview();
}

void mfpModeParentView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), colorWithHtml(QStringLiteral("E7EAEF")));
}
