#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace qlr {

// Takes a widget out of its parent and puts it back, for the older pages that swap whole groups of
// controls in and out of a window. A detached widget has no parent, so it is deleted with the parent
// it would return to, never leaked.
class SuperviewKeeper {
public:
    ~SuperviewKeeper() { QObject::disconnect(guard_); }

    void remember(QWidget* self);
    // Leaves the parent; false (and nothing changes) when the widget has none.
    bool hide(QWidget* self);
    // Returns to the remembered parent; false when none is remembered or the widget is already in it.
    bool show(QWidget* self);
    QWidget* savedSuperview() const { return saved_; }

private:
    QPointer<QWidget> saved_;
    QRect geometry_;
    QMetaObject::Connection guard_;
};

} // namespace qlr
