/*
 * Runs a two-state button from an animator's frames and a child picture that takes the clicks. A
 * click on the child reaches pushBrowseBtn(), which hides it and calls setState(1); that checks
 * the button and starts the animator. When the animator posts dAnimationFinished, the button
 * repaints and shows the child again if it is off. The animator and the picture can be set in
 * either order, and the code copes with either being absent.
 */
#include "AnimButton.h"

#include "Animator.h"
#include "DrawExtensions.h"
#include "ImageCustomButton.h"
#include "NotificationCenter.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

AnimButton::AnimButton(QWidget* parent) : RollOverButton(parent) {
    setCheckable(true);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, colorWithHtml(QStringLiteral("3C3C3C")));
    setPalette(pal);
    observer_ = qlr::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("dAnimationFinished"), nullptr, [this](qlr::Notification& n) { animationFinished(n); },
        this);
}

AnimButton::~AnimButton() {
    qlr::NotificationCenter::defaultCenter().removeObserver(observer_);
}

void AnimButton::setAnimator(Animator* animator) {
    if (_animator == animator)
        return;
    if (_animator && _animator->parent() == this)
        delete _animator.data();
    _animator = animator;
    if (!animator)
        return;
    animator->setParent(this);
    animator->setView(this, QRectF(rect()));
    if (isChecked()) {
        // The step must be set before reset(), which picks the starting frame from it: an on
        // button with 16 frames then shows frame 15. The strip has to be loaded by now, since
        // without frames reset() lands on 0.
        animator->setStep(-1);
        animator->reset();
    }
}

void AnimButton::setCustomButtonImageName(const QString& name) {
    imageName_ = name;
    delete customButtonImage_.data();
    auto* idle = new ImageCustomButton(name, this);
    idle->setText(QString());
    idle->setFillBGEnable(false);
    idle->setGeometry(rect());
    connect(idle, &QAbstractButton::clicked, this, [this, idle] { pushBrowseBtn(idle); });
    customButtonImage_ = idle;
    idle->setVisible(!isChecked());
}

void AnimButton::pushBrowseBtn(QObject*) {
    if (customButtonImage_)
        customButtonImage_->setVisible(false);
    if (!isChecked())
        setState(1);
}

void AnimButton::setState(int state) {
    const bool on = state != 0;
    if (on == isChecked())
        return;
    // Comes before the animation because the finish handler reads isChecked() to decide whether
    // the idle picture shows.
    setChecked(on);
    if (_animator) {
        // start() resets to the end given by the step, so the direction is set first. In a hidden
        // window no frames are played: the animator jumps to its last one and still reports the
        // finish.
        _animator->setStep(on ? 1 : -1);
        if (window()->isVisible())
            _animator->start();
        else
            _animator->drawLastFrame();
    }
    update();
    // setChecked() emits toggled() but not clicked(), so the action is sent by hand.
    if (on)
        emit clicked(true);
}

void AnimButton::animationFinished(const qlr::Notification& notification) {
    // The object is compared because the observer was added without naming a sender.
    if (_animator && notification.object == _animator.data()) {
        update();
        buttonAnimationFinished();
    }
    checkMouseEntered();
}

void AnimButton::buttonAnimationFinished() {
    if (customButtonImage_)
        customButtonImage_->setVisible(!isChecked());
}

void AnimButton::checkMouseEntered() {
    if (isChecked() || !customButtonImage_ || customButtonImage_->isHidden())
        return;
    const QPoint local = customButtonImage_->mapFromGlobal(QCursor::pos());
    if (customButtonImage_->rect().contains(local))
        customButtonImage_->cellMouseEntered(false);
}

void AnimButton::paintEvent(QPaintEvent*) {
    if (!_animator)
        return;
    QPainter painter(this);
    _animator->draw(painter);
}

// Clicks reach the idle picture; the button itself does not press.
void AnimButton::mousePressEvent(QMouseEvent* event) {
    // An ignored mouse event is passed on to the parent widget.
    event->ignore();
}

void AnimButton::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

void AnimButton::resizeEvent(QResizeEvent* event) {
    if (customButtonImage_)
        customButtonImage_->setGeometry(rect());
    if (_animator)
        _animator->setView(this, QRectF(rect()));
    RollOverButton::resizeEvent(event);
}

quint32 AnimButton::getPixel(const QImage& image, int x, int y) {
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    // Read through a known 32-bit layout whatever the source format, so no read can overrun.
    const QImage argb =
        image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    return argb.pixel(x, y);
}

bool AnimButton::testHit(const QPointF& point) const {
    if (!_animator || point.x() < 0 || point.y() < 0)
        return false;
    const QImage frame = _animator->currentImage();
    const qreal ratio = frame.devicePixelRatio();
    // Points become pixels through the frame's ratio: x = 10.7 at ratio 2 reads column 20. A null
    // frame gives 0, so there is no hit.
    return getPixel(frame, int(std::trunc(point.x()) * ratio), int(std::trunc(point.y()) * ratio)) != 0;
}
