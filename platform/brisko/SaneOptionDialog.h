#pragma once

#include <QDialog>

class QCheckBox;
class QTableView;

namespace qlr::brisko {

class SaneDevice;
class SaneOptionFilterModel;
class SaneOptionModel;

// The device's own options before a scan: a table of the options a user can change, a switch for
// the advanced ones, Scan and Cancel. Changes go to the device as they are made.
class SaneOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaneOptionDialog(SaneDevice& device, QWidget* parent = nullptr);
    ~SaneOptionDialog() override;

    SaneOptionModel* optionModel() const { return model_; }
    SaneOptionFilterModel* filterModel() const { return filter_; }

private:
    SaneOptionModel* model_;
    SaneOptionFilterModel* filter_;
    QTableView* view_;
    QCheckBox* advanced_;
};

} // namespace qlr::brisko
