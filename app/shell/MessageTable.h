#pragma once

#include <QString>

namespace qlr {

// Loads the application's English message table (compiled into the program) into the running
// application, so qtTrId() answers texts instead of keys. Safe to call more than once; false when
// the table cannot be found or no application object exists.
bool installMessageTable();

// The text behind a message key; a key the table lacks comes back unchanged.
QString messageText(const QString& key);

} // namespace qlr
