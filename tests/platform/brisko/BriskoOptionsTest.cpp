/*
 * Checks how the options of the SANE device test:0 reach the user, from a model over the device
 * through a filter to a dialog. The tests open the device themselves, and the model, filter and
 * dialog are built on that open device. An edit goes in through setData on the value column and is
 * then read back from the model's roles or straight from the device. Changing the mode makes the
 * model reset, and the filter has to show the new set of options afterwards.
 */
#include "SaneDevice.h"
#include "SaneOptionDialog.h"
#include "SaneOptionFilterModel.h"
#include "SaneOptionModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qlr::brisko;

namespace {

std::shared_ptr<SaneDevice> openTest() {
    SANE_Status st = SANE_STATUS_GOOD;
    auto device = SaneDevice::open("test:0", &st);
    // ASSERT_EQ would return without a value and not compile here, so a failure is just recorded;
    // callers test the pointer before they use it.
    EXPECT_EQ(st, SANE_STATUS_GOOD);
    return device;
}

bool visible(const SaneOptionFilterModel& filter, const QString& name) {
    for (int row = 0; row < filter.rowCount(); ++row)
        if (filter.index(row, 0).data(SaneOptionModel::NameRole).toString() == name)
            return true;
    return false;
}

} // namespace

TEST(BriskoOptions, ModelShowsTheDescriptorsAndSetsValues) {
    auto device = openTest();
    ASSERT_TRUE(device);
    SaneOptionModel model(*device);
    const int mode = model.rowOf("mode");
    ASSERT_GE(mode, 0);
    const QModelIndex value = model.index(mode, SaneOptionModel::ValueColumn);
    EXPECT_EQ(value.data(SaneOptionModel::ConstraintRole).toStringList(), (QStringList{"Gray", "Color"}));
    EXPECT_EQ(value.data(SaneOptionModel::ValueRole).toString(), "Gray");
    EXPECT_TRUE(value.flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(value, "Sepia")); // not one of the choices
    EXPECT_EQ(device->string("mode"), QByteArray("Gray"));

    const int resolution = model.rowOf("resolution");
    const QModelIndex res = model.index(resolution, SaneOptionModel::ValueColumn);
    EXPECT_EQ(res.data(SaneOptionModel::TypeRole).toInt(), SANE_TYPE_FIXED);
    EXPECT_EQ(res.data(SaneOptionModel::UnitRole).toInt(), SANE_UNIT_DPI);
    const QVariantMap range = res.data(SaneOptionModel::ConstraintRole).toMap();
    EXPECT_DOUBLE_EQ(range.value("max").toDouble(), 1200);
    EXPECT_TRUE(model.setData(res, 5000)); // clamped to the range
    EXPECT_DOUBLE_EQ(device->number("resolution").value_or(0), 1200);
    EXPECT_EQ(res.data(Qt::DisplayRole).toString(), "1200 dpi");
}

TEST(BriskoOptions, FilterHidesInactiveAndAdvancedOptionsAndFollowsReloads) {
    auto device = openTest();
    ASSERT_TRUE(device);
    SaneOptionModel model(*device);
    SaneOptionFilterModel filter;
    filter.setSourceModel(&model);
    EXPECT_TRUE(visible(filter, "mode"));
    EXPECT_FALSE(visible(filter, "three-pass")); // inactive in grey
    for (int row = 0; row < filter.rowCount(); ++row)
        EXPECT_FALSE(filter.index(row, 0).data(SaneOptionModel::GroupRole).toBool());

    // The spy has to be connected before the edit, since it counts only the signals sent after it
    // is made.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(model.setData(model.index(model.rowOf("mode"), SaneOptionModel::ValueColumn), "Color"));
    EXPECT_EQ(reset.count(), 1); // the device asked for its options to be read again
    EXPECT_TRUE(visible(filter, "three-pass"));

    int advanced = -1;
    // Ends with the last advanced option that is active and is neither a group nor a button. It
    // stays -1 if there is none, and the advanced check is then skipped.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex i = model.index(row, 0);
        if (i.data(SaneOptionModel::AdvancedRole).toBool() && i.data(SaneOptionModel::ActiveRole).toBool() &&
            !i.data(SaneOptionModel::GroupRole).toBool() &&
            i.data(SaneOptionModel::TypeRole).toInt() != SANE_TYPE_BUTTON)
            advanced = row;
    }
    if (advanced >= 0) {
        // Rows differ between model and filter, so the option is followed by name.
        const QString name = model.index(advanced, 0).data(SaneOptionModel::NameRole).toString();
        EXPECT_FALSE(visible(filter, name));
        filter.setShowAdvanced(true);
        EXPECT_TRUE(visible(filter, name));
    }
}

TEST(BriskoOptions, DialogListsTheOptions) {
    auto device = openTest();
    ASSERT_TRUE(device);
    SaneOptionDialog dialog(*device);
    EXPECT_GT(dialog.filterModel()->rowCount(), 5);
    EXPECT_TRUE(dialog.windowTitle().contains("test:0"));
}
