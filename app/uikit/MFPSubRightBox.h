#pragma once

#include <QFrame>

// The resizable right-hand sub-view of the older pages; it posts "MFPRightSubViewReized" (object:
// the box) whenever its frame changes.
class MFPSubRightBox : public QFrame {
    Q_OBJECT
public:
    explicit MFPSubRightBox(QWidget* parent = nullptr) : QFrame(parent) {}

    void resizeImageNotified();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
};
