#pragma once

#include "Animator.h"
#include "ImageCustomButton.h"
#include "RollOverButton.h"

#include <QPointF>
#include <QPointer>

namespace qlr {
struct Notification;
}

// A large mode button: it shows its animator's current frame, with an ImageCustomButton laid over it
// as the idle picture while it is off. Switching it on plays the strip forwards and sends its action
// (clicked()); switching it off plays it backwards, and the idle picture returns at the end.
class AnimButton : public RollOverButton {
    Q_OBJECT
public:
    explicit AnimButton(QWidget* parent = nullptr);
    ~AnimButton() override;

    // The button owns the animator (it becomes its child) and draws its frames over its bounds.
    void setAnimator(Animator* animator);
    Animator* animator() const { return _animator; }
    void setCustomButtonImageName(const QString& name);
    ImageCustomButton* customButtonImage() const { return customButtonImage_; }
    QString imageName() const { return imageName_; }

    // The action of the idle picture.
    void pushBrowseBtn(QObject* sender);
    // 0 off, 1 on; nothing happens when the state is unchanged.
    void setState(int state);
    int state() const { return isChecked() ? 1 : 0; }

    // YES when the current frame's pixel under the point (in points, from the top-left) is not fully
    // transparent black.
    bool testHit(const QPointF& point) const;
    // One pixel of an image as 0xAARRGGBB, 0 outside the image.
    static quint32 getPixel(const QImage& image, int x, int y);

    void setTitleOffset(const QPointF& offset) { _offsetOfTitle = offset; }
    QPointF titleOffset() const { return _offsetOfTitle; }

    void animationFinished(const qlr::Notification& notification);
    void buttonAnimationFinished();
    void checkMouseEntered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<ImageCustomButton> customButtonImage_;
    QString imageName_;
    QPointer<Animator> _animator;
    QPointF _offsetOfTitle;
    quint64 observer_ = 0;
};
