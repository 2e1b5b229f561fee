#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace qlr::test {

// A plug-in folder with a copy of the recording plug-in, for tests that run as root (only root can
// make the root-owned folder the loader accepts).
class PluginFolder {
public:
    PluginFolder() : folder_(dir_.filePath("plugins")) {
        QDir().mkpath(folder_);
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder_).constData(), 0755);
        const QString file = folder_ + "/Tallyport.so";
        QFile::copy(QStringLiteral(TALLYPORT_TEST_PLUGIN), file);
        ::chmod(QFile::encodeName(file).constData(), 0644);
    }
    QString path() const { return folder_; }
    QString file() const { return folder_ + "/Tallyport.so"; }
    static bool canBeTrusted() { return ::geteuid() == 0; }

private:
    QTemporaryDir dir_;
    QString folder_;
};

} // namespace qlr::test
