#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Plays a vertical strip of frames (frame 0 at the top) forwards or backwards into an area of a
// widget. Frames are chosen by the time elapsed since the run's first tick, so a run lasts
// N × interval however often the timer fires. A run that ends by itself posts "dAnimationFinished"
// (object: the animator) on the application's notification centre.
class Animator : public QObject {
    Q_OBJECT
public:
    // Seconds on a monotonic clock; tests inject their own.
    using Clock = std::function<double()>;

    explicit Animator(QObject* parent = nullptr);

    void setClock(Clock clock);

    void drawLastFrame();
    void erase();
    void stop();
    void start();
    void reset();
    bool drawIfAnimating(QPainter& painter);
    void draw(QPainter& painter);
    void requestToDraw();
    // One tick of the timer.
    void animate();
    QImage currentImage() const;
    bool isAnimating() const { return _working; }
    void setRepeat(bool repeat) { _repeat = repeat; }
    void setStep(int step);
    // fps must be positive; other values are ignored.
    void setFps(int fps);
    void setInterval(double seconds);
    QSizeF imageSize() const { return _frameSize; }
    // Loads the named strip and cuts it into frames.
    void setImage(const QString& name, int frames);
    // The same from a name "<base>-<frames>", e.g. "ModeScan-16".
    void setImageByName(const QString& name);
    void setView(QWidget* view, const QRectF& frame);

    int seq() const { return _seq; }
    int numOfFrames() const { return _numOfFrames; }
    int step() const { return _step; }
    int displayCount() const { return _dispCnt; }
    bool isVisible() const { return _visible; }
    bool timerRunning() const { return timer_.isActive(); }

private:
    void finish();

    QPointer<QWidget> _view;
    QRectF _area;
    QPointF _pos;
    QSizeF _frameSize{0, 0};
    int _numOfFrames = 0;
    int _seq = 0;
    int _step = 1;
    double _interval = 0;
    bool _working = false;
    bool _repeat = false;
    bool _visible = true;
    int _fps = 0;
    double _startTime = 0;
    bool _started = false;
    int _dispCnt = 0;
    std::vector<QImage> _images;
    Clock clock_;
    QTimer timer_;
};
