#pragma once

#include "Showable.h"

#include <QWidget>

// A plain guidance panel filled with "E7EAEF"; it remembers no parent until it is first hidden.
class mfpGuidanceView : public qlr::Showable<QWidget> {
public:
    explicit mfpGuidanceView(QWidget* parent = nullptr) : Showable<QWidget>(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
