/*
 * Picks the editor for an option from the shape of the model's ConstraintRole data, fills it from
 * ValueRole and writes the result back through EditRole. The two data methods recognise the editor
 * by its widget type, so a new kind of editor needs a branch in both. Options without a constraint
 * get Qt's default editor.
 */
#include "SaneOptionDelegate.h"

#include "SaneOptionModel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <sane/sane.h>

namespace qlr::brisko {

QWidget* SaneOptionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const QVariant constraint = index.data(SaneOptionModel::ConstraintRole);
    // Text choices arrive as a string list and numeric ones as a variant list. Each item keeps its
    // original variant as user data, so that setModelData() returns a number as a number.
    if (constraint.typeId() == QMetaType::QStringList || constraint.typeId() == QMetaType::QVariantList) {
        auto* box = new QComboBox(parent);
        for (const QVariant& v : constraint.toList())
            box->addItem(v.toString(), v);
        return box;
    }
    if (constraint.typeId() == QMetaType::QVariantMap) {
        const QVariantMap range = constraint.toMap();
        if (index.data(SaneOptionModel::TypeRole).toInt() == SANE_TYPE_FIXED) {
            auto* spin = new QDoubleSpinBox(parent);
            spin->setRange(range.value(QStringLiteral("min")).toDouble(),
                           range.value(QStringLiteral("max")).toDouble());
            // Finer steps cannot be typed; the device snaps the entered value to the option's own
            // step afterwards.
            spin->setDecimals(2);
            return spin;
        }
        auto* spin = new QSpinBox(parent);
        spin->setRange(range.value(QStringLiteral("min")).toInt(),
                       range.value(QStringLiteral("max")).toInt());
        // A step of 0 means the option has none, and would leave the arrows without effect.
        spin->setSingleStep(std::max(1, range.value(QStringLiteral("quant")).toInt()));
        return spin;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void SaneOptionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(SaneOptionModel::ValueRole);
    // findText() compares with the same toString() text createEditor() used. A value not in the
    // list gives -1, which becomes 0 and shows the first choice.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(std::max(0, box->findText(value.toString())));
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        spin->setValue(value.toDouble());
    else if (auto* ispin = qobject_cast<QSpinBox*>(editor))
        ispin->setValue(value.toInt());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void SaneOptionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->currentData(), Qt::EditRole);
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        model->setData(index, spin->value(), Qt::EditRole);
    else if (auto* ispin = qobject_cast<QSpinBox*>(editor))
        model->setData(index, ispin->value(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace qlr::brisko
