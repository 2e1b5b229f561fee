#pragma once

#include "Showable.h"

#include <QPushButton>

// A push button of the older pages that can leave and rejoin its parent.
class mfpButton : public qlr::Showable<QPushButton> {
public:
    explicit mfpButton(QWidget* parent = nullptr) : Showable<QPushButton>(parent) {}
    mfpButton(const QString& title, QWidget* parent = nullptr) : Showable<QPushButton>(title, parent) {}
};
