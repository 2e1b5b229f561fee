#pragma once

#include "Showable.h"

#include <QWidget>

// A plain panel of the older pages, filled with the light gray-blue "E7EAEF".
class mfpModeParentView : public qlr::Showable<QWidget> {
public:
    explicit mfpModeParentView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
