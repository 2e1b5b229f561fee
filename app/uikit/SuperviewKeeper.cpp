/*
 * Detaches a widget while saving its parent and geometry, then restores both; between the two, a
 * guard connection ties the widget's life to that parent.
 */
#include "SuperviewKeeper.h"

namespace qlr {

void SuperviewKeeper::remember(QWidget* self) {
    if (self && self->parentWidget())
        saved_ = self->parentWidget();
}

bool SuperviewKeeper::hide(QWidget* self) {
    QWidget* parent = self ? self->parentWidget() : nullptr;
    if (!parent)
        return false;
    parent->update(self->geometry());
    saved_ = parent;
    geometry_ = self->geometry();
    self->setParent(nullptr);
    QObject::disconnect(guard_);
    // Using self as context drops the connection if the widget dies first; the parent test spares
    // a widget that has since been given another owner.
    guard_ = QObject::connect(parent, &QObject::destroyed, self, [self] {
        if (!self->parent())
            delete self;
    });
    return true;
}

bool SuperviewKeeper::show(QWidget* self) {
    if (!self || !saved_ || self->parentWidget() == saved_)
        return false;
    QObject::disconnect(guard_);
    self->setParent(saved_);
    self->setGeometry(geometry_);
    self->show();
    self->update();
    return true;
}

} // namespace qlr
