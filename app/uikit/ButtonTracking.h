#pragma once

#include <QPointF>
#include <QRectF>
#include <QVariant>

#include <functional>

// Tracks a button drawn inside a larger widget from its press to its release. The widget feeds it
// its own mouse events (Qt delivers them; there is no modal loop), and the callback hears each
// crossing of the button's edge, starting with "inside" at the press.
class ButtonTracking {
public:
    using StateChanged = std::function<void(const QRectF& rect, bool mouseIsIn, const QVariant& userData)>;

    void setStateChanged(StateChanged callback) { changed_ = std::move(callback); }
    bool isTracking() const { return tracking_; }

    // The press: reports "inside" once and starts tracking.
    void trackMouse(const QRectF& rect, const QVariant& userData);
    // A drag: reports a crossing when the inside state changes.
    void mouseDragged(const QPointF& pos);
    // The release: reports a crossing if needed, ends tracking, and answers whether it was inside.
    bool mouseReleased(const QPointF& pos);

private:
    void update(const QPointF& pos);

    StateChanged changed_;
    QRectF rect_;
    QVariant userData_;
    bool inside_ = false;
    bool tracking_ = false;
};
