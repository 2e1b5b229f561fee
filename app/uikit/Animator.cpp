/*
 * Chooses the frame to show from the time elapsed, so slow ticks skip frames instead of
 * lengthening the run. start() resets the position and starts the timer; a tick calls animate(),
 * which works out the frame index and, when it has changed, asks the view to repaint, and the
 * view's paint code is expected to call draw(). Strip, interval and step belong before start(),
 * because the step decides which end it begins from. A run that reaches its end stops the timer
 * and posts dAnimationFinished, while stop() posts nothing.
 */
#include "Animator.h"

#include "ImageNamed.h"
#include "NotificationCenter.h"

#include <chrono>
#include <cmath>

static double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Animator::Animator(QObject* parent) : QObject(parent), clock_(steadySeconds) {
    // An interval of 0 ticks as often as the event loop allows; the pace comes from _interval.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &Animator::animate);
}

void Animator::setClock(Clock clock) {
    // Calling an empty function would throw, so an empty clock falls back to the steady one.
    clock_ = clock ? std::move(clock) : Clock(steadySeconds);
}

void Animator::setView(QWidget* view, const QRectF& frame) {
    _view = view;
    _area = frame;
    _pos = frame.topLeft();
}

void Animator::setStep(int step) {
    _step = step < 0 ? -1 : 1;
}

void Animator::setFps(int fps) {
    if (fps <= 0)
        return;
    _fps = fps;
    _interval = 1.0 / fps;
}

void Animator::setInterval(double seconds) {
    if (seconds > 0)
        _interval = seconds;
}

void Animator::setImage(const QString& name, int frames) {
    _images.clear();
    _numOfFrames = 0;
    _frameSize = QSizeF(0, 0);
    const QImage strip = qlr::imageNamed(name);
    if (strip.isNull() || frames <= 0)
        return;
    // Frames are whole rows: a 100-row strip cut into 16 gives 6 rows a frame and leaves the last
    // 4 unused.
    const int framePixels = strip.height() / frames;
    if (framePixels <= 0)
        return;
    _numOfFrames = frames;
    _frameSize = QSizeF(strip.deviceIndependentSize().width(), framePixels / strip.devicePixelRatio());
    _images.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        QImage frame = strip.copy(0, i * framePixels, strip.width(), framePixels);
        frame.setDevicePixelRatio(strip.devicePixelRatio());
        _images.push_back(frame);
    }
    if (_seq >= _numOfFrames)
        _seq = _numOfFrames - 1;
}

void Animator::setImageByName(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('-'));
    bool ok = false;
    // The count must be the second part: "a-b-16" yields "b", which is no number, and setImage()
    // then leaves the animator empty.
    const int frames = parts.size() > 1 ? parts.at(1).toInt(&ok) : 0;
    // Cut the frames here too: an animator set up by name alone must still have something to draw.
    setImage(name, ok ? frames : 0);
}

QImage Animator::currentImage() const {
    if (_seq < 0 || _seq >= int(_images.size()))
        return {};
    return _images[size_t(_seq)];
}

void Animator::reset() {
    _seq = _step > 0 ? 0 : std::max(0, _numOfFrames - 1);
    _visible = true;
    _startTime = 0;
    _started = false;
    _dispCnt = 0;
}

void Animator::start() {
    reset();
    if (!(_interval > 0)) {
        // Without a frame rate there is no timing: show the end at once rather than divide by zero.
        qWarning("Animator started without a frame rate; jumping to its last frame");
        _working = false;
        drawLastFrame();
        return;
    }
    _working = true;
    timer_.start();
}

void Animator::stop() {
    // The timer itself is stopped by the next tick, which finds _working false.
    _working = false;
    requestToDraw();
}

void Animator::erase() {
    _visible = false;
    requestToDraw();
}

void Animator::animate() {
    if (!_working) {
        timer_.stop();
        return;
    }
    if (_numOfFrames <= 0) {
        // Nothing to play: the run is over at once.
        _working = false;
        timer_.stop();
        finish();
        return;
    }
    const double now = clock_();
    if (!_started) {
        // Timing begins at the first tick, so a delay after start() skips no frames.
        _started = true;
        _startTime = now;
    }
    // A tiny allowance keeps 0.32 s / 0.02 s from landing just under 16.
    int d = int(std::floor(std::max(0.0, now - _startTime) / _interval + 1e-9));
    // Backwards the index is mirrored: of 16 frames, 3 intervals in shows 12, and 16 intervals in
    // gives -1, which ends the run.
    if (_step < 0)
        d = _numOfFrames - 1 - d;
    if (d == _seq)
        return;
    ++_dispCnt;
    _seq = d;
    if (_step > 0) {
        if (d >= _numOfFrames) {
            if (_repeat) {
                _seq = 0;
                // Makes the next tick take a new start time, so the next round counts from zero.
                _started = false;
            } else {
                _seq = std::max(0, _numOfFrames - 1);
                _working = false;
            }
        }
    } else if (d < 0) {
        _seq = 0;
        if (_repeat) {
            _seq = std::max(0, _numOfFrames - 1);
            _started = false;
        } else {
            _working = false;
        }
    }
    if (_working) {
        requestToDraw();
        return;
    }
    // The timer stops before the notification goes out, so a listener that calls start() keeps its
    // new run.
    timer_.stop();
    finish();
}

void Animator::finish() {
    qlr::NotificationCenter::defaultCenter().post(QStringLiteral("dAnimationFinished"), this);
}

void Animator::drawLastFrame() {
    _seq = _step > 0 ? std::max(0, _numOfFrames - 1) : 0;
    finish();
}

void Animator::requestToDraw() {
    // One point wider on each side and rounded outwards, so frame edges at fractional positions
    // are repainted too.
    if (_view)
        _view->update(_area.adjusted(-1, -1, 1, 1).toAlignedRect());
}

void Animator::draw(QPainter& painter) {
    if (!_visible)
        return;
    const QImage frame = currentImage();
    if (!frame.isNull())
        painter.drawImage(_pos, frame);
}

bool Animator::drawIfAnimating(QPainter& painter) {
    if (!_visible || !_working)
        return false;
    draw(painter);
    return true;
}
