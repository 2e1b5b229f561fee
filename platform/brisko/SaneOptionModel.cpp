/*
 * Presents a device's options as a table with a title and a value for each. Values are not cached:
 * data() and flags() ask the device each time, and only the row count is kept, taken on
 * construction and in reload(). setData() writes to the device and then either announces one
 * changed cell or resets the model, depending on what the backend reports. Row and option number
 * differ by one throughout.
 */
#include "SaneOptionModel.h"

#include "SaneDevice.h"

#include <sane/sane.h>

namespace qlr::brisko {

namespace {

// The leading space belongs to the suffix, so options without a unit get an empty string and their
// value stands alone.
QString unitSuffix(SANE_Unit unit) {
    switch (unit) {
    case SANE_UNIT_PIXEL:
        return QStringLiteral(" px");
    case SANE_UNIT_BIT:
        return QStringLiteral(" bit");
    case SANE_UNIT_MM:
        return QStringLiteral(" mm");
    case SANE_UNIT_DPI:
        return QStringLiteral(" dpi");
    case SANE_UNIT_PERCENT:
        return QStringLiteral(" %");
    case SANE_UNIT_MICROSECOND:
        return QStringLiteral(" µs");
    default:
        return {};
    }
}

double number(const SANE_Option_Descriptor* d, SANE_Word w) {
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w);
}

} // namespace

SaneOptionModel::SaneOptionModel(SaneDevice& device, QObject* parent)
    : QAbstractTableModel(parent), device_(device) {
    // Leaves out the count option. If the count cannot be read, 0 - 1 is raised to 0 and the table
    // is empty.
    count_ = std::max(0, device_.optionCount() - 1);
}

void SaneOptionModel::reload() {
    // The count has to change between the begin and end calls, as views drop their old indexes and
    // read the new size around them.
    beginResetModel();
    count_ = std::max(0, device_.optionCount() - 1);
    endResetModel();
}

int SaneOptionModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count_;
}

int SaneOptionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Maps option 3 to row 2. An unknown name gives -1, and so would option 0, which has no row.
int SaneOptionModel::rowOf(const QByteArray& optionName) const {
    const int option = device_.optionIndex(optionName.constData());
    return option < 1 ? -1 : option - 1;
}

QVariant SaneOptionModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_)
        return {};
    const int option = index.row() + 1; // option 0 is the count
    const SANE_Option_Descriptor* d = device_.descriptor(option);
    if (!d)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == TitleColumn)
            return QString::fromUtf8(d->title ? d->title : "");
        if (d->type == SANE_TYPE_GROUP || d->type == SANE_TYPE_BUTTON)
            return {};
        // Only the display text carries the unit: an option of 300 shows as "300 dpi" but is
        // edited as plain 300. Booleans skip this and return the bare value.
        if (role == Qt::DisplayRole && d->type != SANE_TYPE_BOOL) {
            const QVariant v = device_.value(option);
            return v.isValid() ? v.toString() + unitSuffix(d->unit) : QVariant();
        }
        return device_.value(option);
    case Qt::ToolTipRole:
    case DescriptionRole:
        return QString::fromUtf8(d->desc ? d->desc : "");
    case NameRole:
        return QString::fromUtf8(d->name ? d->name : "");
    case TitleRole:
        return QString::fromUtf8(d->title ? d->title : "");
    case TypeRole:
        return int(d->type);
    case UnitRole:
        return int(d->unit);
    // The type of the result tells SaneOptionDelegate which editor to build: a string list or
    // variant list means choices, a map means a range, and an invalid variant means no constraint.
    case ConstraintRole:
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            QStringList list;
            for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
                list << QString::fromUtf8(*s);
            return list;
        }
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            QVariantList list;
            // Element 0 of a SANE word list is its length, so the values begin at 1.
            for (int i = 1; i <= d->constraint.word_list[0]; ++i)
                list << number(d, d->constraint.word_list[i]);
            return list;
        }
        if (d->constraint_type == SANE_CONSTRAINT_RANGE)
            return QVariantMap{{QStringLiteral("min"), number(d, d->constraint.range->min)},
                               {QStringLiteral("max"), number(d, d->constraint.range->max)},
                               {QStringLiteral("quant"), number(d, d->constraint.range->quant)}};
        return {};
    case ActiveRole:
        return bool(SANE_OPTION_IS_ACTIVE(d->cap));
    case AdvancedRole:
        return bool(d->cap & SANE_CAP_ADVANCED);
    case SettableRole:
        return device_.isSettable(option);
    case ValueRole:
        return device_.value(option);
    case GroupRole:
        return d->type == SANE_TYPE_GROUP;
    case Qt::CheckStateRole:
        // The invalid variant returned for other cells keeps views from drawing a check box there.
        if (index.column() == ValueColumn && d->type == SANE_TYPE_BOOL)
            return device_.value(option).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool SaneOptionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != ValueColumn || index.row() >= count_)
        return false;
    if (role != Qt::EditRole && role != ValueRole && role != Qt::CheckStateRole)
        return false;
    const int option = index.row() + 1;
    // A check box sends a Qt::CheckState, so it is compared with Checked to get a boolean for the
    // device.
    const QVariant v = role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
    // Starts at 0 so that a backend which sets no flags reads as having nothing to report.
    SANE_Int info = 0;
    if (device_.setValue(option, v, &info) != SANE_STATUS_GOOD)
        return false;
    // After a reset the index is no longer valid, so dataChanged goes out only in the other case.
    // It makes the view read the value back, and a number the device layer clamped then shows as
    // it was stored.
    if (info & SANE_INFO_RELOAD_OPTIONS)
        reload(); // other options may have appeared, gone or changed their ranges
    else
        emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SaneOptionModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int option = index.row() + 1;
    // The descriptor may be null, which leaves the cell selectable but disabled.
    const SANE_Option_Descriptor* d = device_.descriptor(option);
    Qt::ItemFlags f = Qt::ItemIsSelectable;
    if (d && SANE_OPTION_IS_ACTIVE(d->cap))
        f |= Qt::ItemIsEnabled;
    // Booleans are toggled by their check box and so are not editable; other settable values open
    // an editor.
    if (index.column() == ValueColumn && d && device_.isSettable(option) && d->type != SANE_TYPE_GROUP &&
        d->type != SANE_TYPE_BUTTON)
        f |= d->type == SANE_TYPE_BOOL ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant SaneOptionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == TitleColumn ? tr("Option") : tr("Value");
}

QHash<int, QByteArray> SaneOptionModel::roleNames() const {
    // Starts from the base class's names so that Qt's standard roles stay available beside these.
    auto names = QAbstractTableModel::roleNames();
    names.insert({{NameRole, "name"},
                  {TitleRole, "title"},
                  {TypeRole, "type"},
                  {UnitRole, "unit"},
                  {ConstraintRole, "constraint"},
                  {ActiveRole, "active"},
                  {AdvancedRole, "advanced"},
                  {ValueRole, "value"}});
    return names;
}

} // namespace qlr::brisko
