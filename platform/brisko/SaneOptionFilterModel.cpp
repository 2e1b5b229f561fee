/*
 * Decides row by row which device options the table shows, and repeats that decision when the
 * advanced switch changes.
 */
#include "SaneOptionFilterModel.h"

#include "SaneOptionModel.h"

#include <sane/sane.h>

namespace qlr::brisko {

SaneOptionFilterModel::SaneOptionFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void SaneOptionFilterModel::setShowAdvanced(bool show) {
    if (show == showAdvanced_)
        return;
    // Set before invalidateFilter(), which makes the rows be tested again against this flag.
    showAdvanced_ = show;
    invalidateFilter();
}

bool SaneOptionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Column 0 will do, since the roles read here depend on the row alone.
    const QModelIndex i = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!i.data(SaneOptionModel::ActiveRole).toBool() || i.data(SaneOptionModel::GroupRole).toBool())
        return false;
    if (i.data(SaneOptionModel::TypeRole).toInt() == SANE_TYPE_BUTTON)
        return false;
    return showAdvanced_ || !i.data(SaneOptionModel::AdvancedRole).toBool();
}

} // namespace qlr::brisko
