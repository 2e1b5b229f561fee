#pragma once

#include <QAbstractTableModel>

namespace qlr::brisko {

class SaneDevice;

// One row per option descriptor of an open device (groups included), two columns: title and value.
// Editing the value sets the option on the device; when the device asks for its options to be read
// again the model resets. Main thread only, and only while no scan runs on the device.
class SaneOptionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        TypeRole,       // SANE_Value_Type
        UnitRole,       // SANE_Unit
        ConstraintRole, // QStringList of choices, QVariantList of numbers, or QVariantMap {min, max, quant}
        ActiveRole,
        AdvancedRole,
        SettableRole,
        ValueRole,
        GroupRole, // the option is a group heading
    };
    enum Column { TitleColumn, ValueColumn, ColumnCount };

    explicit SaneOptionModel(SaneDevice& device, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int rowOf(const QByteArray& optionName) const; // -1 when absent
    void reload();

private:
    SaneDevice& device_;
    int count_ = 0;
};

} // namespace qlr::brisko
