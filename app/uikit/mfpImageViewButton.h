#pragma once

#include "Showable.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

// A picture-only button of the older pages: a click action and four tracking actions (0 mouse down,
// 1 mouse up, 2 mouse entered, 3 mouse exited), each a callback given the button.
class mfpImageViewButton : public qlr::Showable<QWidget> {
public:
    using Action = std::function<void(QObject* sender)>;

    explicit mfpImageViewButton(QWidget* parent = nullptr);

    int mGet_tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // An empty string keeps the stored name of that look. The shown picture is not changed.
    void mSetImage(const QString& std, const QString& pushed, const QString& hilited, const QString& dimmed);
    void mDoMouseTrackingAction(int index);
    void mSetMouseTrackingAction(Action down, Action up, Action entered, Action exited);
    void mSetAction(Action action) { mAction = std::move(action); }
    // Shows the named picture (none for an empty name).
    void showImageNamed(const QString& name);
    QString shownImageName() const { return shown_; }

    bool mMouseDownStart = false;
    bool mMouseEnterd = false;
    QString mStdImageName, mPushedImageName, mHilitedImageName, mDimmedImageName;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Action mAction;
    std::array<Action, 4> tracking_;
    QImage image_;
    QString shown_;
    int tag_ = 0;
};
