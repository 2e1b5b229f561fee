// CBrisko's scan with the device's option dialog, in a source of its own so that programs that scan
// without it need not load the widget libraries.

#include "Brisko.h"

#include "BriskoImpl.h"
#include "DeviceSetup.h"
#include "SaneDevice.h"
#include "SaneOptionDialog.h"

using namespace qlr::brisko;

int CBrisko::ScanWithUI(ScanEventCallback callback, void* context, QWidget* parent) {
    d->record("ScanWithUI", {});
    if (const int r = d->readyToScan())
        return r;
    AppliedSetup setup;
    if (const int r = applySettings(*d->device, d->settings, &setup))
        return r;
    SaneOptionDialog dialog(*d->device, parent);
    if (dialog.exec() != QDialog::Accepted)
        return kResultCancelledByUser;
    return d->startRun(describeDevice(*d->device), callback, context);
}
