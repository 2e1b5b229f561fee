#pragma once

#include "Showable.h"

#include <QLineEdit>

// A text field of the older pages that can leave and rejoin its parent.
class mfpTextField : public qlr::Showable<QLineEdit> {
public:
    explicit mfpTextField(QWidget* parent = nullptr) : Showable<QLineEdit>(parent) {}
};
