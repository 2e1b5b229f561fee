#pragma once

#include <QSortFilterProxyModel>

namespace qlr::brisko {

// Shows the options a user can change: active ones, without group headings, advanced options only
// when asked for.
class SaneOptionFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit SaneOptionFilterModel(QObject* parent = nullptr);
    void setShowAdvanced(bool show);
    bool showAdvanced() const { return showAdvanced_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool showAdvanced_ = false;
};

} // namespace qlr::brisko
