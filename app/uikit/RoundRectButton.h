#pragma once

#include "RollOverButton.h"
#include "RoundRectButtonCell.h"

#include <memory>

// A rounded-rectangle button over the "Pattern-…" pictures (green normal, yellow on hover, red while
// pressed, gray when disabled or inactive). Its action is clicked().
class RoundRectButton : public RollOverButton {
    Q_OBJECT
public:
    explicit RoundRectButton(QWidget* parent = nullptr);
    ~RoundRectButton() override;

    RoundRectButtonCell* cell() const { return cell_.get(); }
    void setBgImage(const QImage& normal, const QImage& over, const QImage& hilite);

    void cellMouseEntered(bool withEvent) override { cell_->mouseEntered(withEvent); }
    void cellMouseExited() override { cell_->mouseExited(); }
    QSize sizeHint() const override { return {96, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<RoundRectButtonCell> cell_;
};
