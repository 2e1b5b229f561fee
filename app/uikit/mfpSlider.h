#pragma once

#include "Showable.h"

#include <QSlider>

// A slider of the older pages that can leave and rejoin its parent.
class mfpSlider : public qlr::Showable<QSlider> {
public:
    explicit mfpSlider(QWidget* parent = nullptr) : Showable<QSlider>(Qt::Horizontal, parent) {}
};
