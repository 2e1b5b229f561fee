#pragma once

#include "mfpStaticTextButton.h"

namespace qlr {
struct Notification;
}

// An mfpStaticTextButton in the resizable right-hand sub-view of a page: it renews its click
// rectangle whenever that sub-view announces "MFPRightSubViewReized".
class MFPRightSubViewTextButton : public mfpStaticTextButton {
public:
    explicit MFPRightSubViewTextButton(QWidget* parent = nullptr);
    ~MFPRightSubViewTextButton() override;

    virtual void superViewResizedNotified(const qlr::Notification& notification);

private:
    quint64 observer_ = 0;
};
