#pragma once

#include "Showable.h"

#include <QImage>
#include <QWidget>

// A picture that the older pages show and hide; drawn at its own size, centred, scaled down when it
// does not fit.
class mfpSimpleImageView : public qlr::Showable<QWidget> {
public:
    explicit mfpSimpleImageView(QWidget* parent = nullptr) : Showable<QWidget>(parent) {}

    void setImage(const QImage& image);
    QImage image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};
