/*
 * Builds the option dialog as a chain: a model on the device feeds a filter, the filter feeds a
 * table, and a delegate supplies the editors. Edits reach the device through the model at once, so
 * Cancel closes the dialog without undoing them.
 */
#include "SaneOptionDialog.h"

#include "SaneDevice.h"
#include "SaneOptionDelegate.h"
#include "SaneOptionFilterModel.h"
#include "SaneOptionModel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qlr::brisko {

// The model keeps a reference to the device, which must therefore outlive the dialog.
SaneOptionDialog::SaneOptionDialog(SaneDevice& device, QWidget* parent)
    : QDialog(parent), model_(new SaneOptionModel(device, this)), filter_(new SaneOptionFilterModel(this)),
      view_(new QTableView(this)), advanced_(new QCheckBox(tr("Show advanced options"), this)) {
    setWindowTitle(tr("Scanner Options – %1").arg(QString::fromUtf8(device.name())));
    filter_->setSourceModel(model_);
    view_->setModel(filter_);
    view_->setItemDelegate(new SaneOptionDelegate(view_));
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* scan = buttons->addButton(tr("Scan"), QDialogButtonBox::AcceptRole);
    scan->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box starts unchecked and the filter starts with advanced options hidden, so they agree
    // without a first call.
    connect(advanced_, &QCheckBox::toggled, filter_, &SaneOptionFilterModel::setShowAdvanced);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(advanced_);
    layout->addWidget(buttons);
    resize(520, 480);
}

SaneOptionDialog::~SaneOptionDialog() = default;

} // namespace qlr::brisko
