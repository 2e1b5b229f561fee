#pragma once

#include "ImageCustomButtonCell.h"
#include "RollOverButton.h"

#include <memory>

// The application's general picture button: four state pictures from one image name, a title
// centred in its title area, an optional toggled (pushed) look. Its action is Qt's clicked(): sent
// on a release inside after a press inside. setVisible(false) hides it without leaving its window.
class ImageCustomButton : public RollOverButton {
    Q_OBJECT
public:
    explicit ImageCustomButton(QWidget* parent = nullptr);
    ImageCustomButton(const QString& imageName, QWidget* parent = nullptr);
    ~ImageCustomButton() override;

    // Makes a new cell for the pictures of imageName (the button keeps its title, state and action).
    void setImageName(const QString& imageName);
    QString imageName() const { return imageName_; }
    ImageCustomButtonCell* cell() const { return cell_.get(); }

    void setVisible(bool visible) override;
    void setToggled(bool toggled) { cell_->setToggled(toggled); }
    bool isToggled() const { return cell_->isToggled(); }
    void setTitleAreaRect(const QRectF& rect);
    void setFillBGEnable(bool fill);

    void cellMouseEntered(bool withEvent) override;
    void cellMouseExited() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<ImageCustomButtonCell> cell_;
    QString imageName_;
    bool _invisible = false;
};
