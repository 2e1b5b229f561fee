/*
 * Forwards pictures and painting to a cell object that the button owns and that holds the hover
 * flag. New pictures need an update() here because the cell's setter just stores them.
 */
#include "RoundRectButton.h"

#include <QPainter>

RoundRectButton::RoundRectButton(QWidget* parent)
    : RollOverButton(parent), cell_(std::make_unique<RoundRectButtonCell>(this)) {}

RoundRectButton::~RoundRectButton() = default;

void RoundRectButton::setBgImage(const QImage& normal, const QImage& over, const QImage& hilite) {
    cell_->setBgImage(normal, over, hilite);
    update();
}

void RoundRectButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    cell_->drawWithFrame(painter, QRectF(rect()));
}
