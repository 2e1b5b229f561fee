#pragma once

#include <QAbstractButton>

// The base of the kit's hover-sensitive buttons. Qt's enter and leave events stand in for a mouse
// tracking rectangle over the visible part; they reach the cell only while the window is active.
class RollOverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RollOverButton(QWidget* parent = nullptr);

    // The cell's side of hover. withEvent is false when a caller asks for the hover look directly.
    virtual void cellMouseEntered(bool withEvent);
    virtual void cellMouseExited();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
};
