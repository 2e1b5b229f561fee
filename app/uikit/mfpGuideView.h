#pragma once

#include "mfpSimpleImageView.h"

// A guide picture that notes presses but sends nothing.
class mfpGuideView : public mfpSimpleImageView {
public:
    explicit mfpGuideView(QWidget* parent = nullptr) : mfpSimpleImageView(parent) {}

    bool mMouseDownStart = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
