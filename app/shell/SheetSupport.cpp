/*
 * Shows dialogs without blocking the caller and reports their end through a callback. beginSheet
 * ties the dialog to the top-level window and listens for its finished signal; endSheet closes it
 * with done, which emits that signal and so runs the callback.
 */
#include "SheetSupport.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace qlr {

void beginSheet(QDialog* sheet, QWidget* window, std::function<void(int)> didEnd) {
    if (!sheet)
        return;
    QWidget* host = window ? window->window() : nullptr;
    // Passing the flags matters: setParent without them would turn the dialog into a child
    // embedded in the window.
    if (sheet->parentWidget() != host)
        sheet->setParent(host, sheet->windowFlags() | Qt::Dialog);
    sheet->setWindowModality(host ? Qt::WindowModal : Qt::ApplicationModal);
    // Shared, so that the handler can disconnect itself; a dialog shown again later does not run
    // an old callback.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sheet, &QDialog::finished, sheet, [connection, didEnd](int code) {
        QObject::disconnect(*connection);
        if (didEnd)
            didEnd(code);
    });
    // open() always makes a dialog window-modal, which blocks nothing without a parent.
    if (host)
        sheet->open();
    else
        sheet->show();
}

void endSheet(QDialog* sheet, int returnCode) {
    // A sheet that is hidden or has already ended is left alone, so it does not finish twice.
    if (sheet && sheet->isVisible())
        sheet->done(returnCode);
}

} // namespace qlr
