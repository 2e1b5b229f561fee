#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace qlr {

// Shows a dialog as a window-modal sheet on the window (application-modal without one) and returns
// at once; didEnd runs once with the code the sheet ends with.
void beginSheet(QDialog* sheet, QWidget* window, std::function<void(int)> didEnd = {});
// Ends a sheet begun above with the given code.
void endSheet(QDialog* sheet, int returnCode = 0);

} // namespace qlr
