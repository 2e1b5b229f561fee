#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace qlr {

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path. On any
// failure the old file is untouched and the temporary file is gone.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                                QFileDevice::WriteOwner |
                                                                QFileDevice::ReadGroup |
                                                                QFileDevice::ReadOther);

// Claims a new, empty file at path (O_CREAT | O_EXCL, no symlink followed); false when the name is
// taken or cannot be created.
bool createFileExclusively(const QString& path, int mode = 0644);

// Renames from → to only when to does not exist (renameat2 RENAME_NOREPLACE); errno is kept on
// failure (EEXIST when the name is taken).
bool renameNoReplace(const QString& from, const QString& to);

// Creates the folder (and its parents) when missing and gives it the mode when we made it; true
// when it exists as a folder afterwards.
bool ensureFolder(const QString& path, int mode = 0700);

} // namespace qlr
