/*
 * Gives a test a clean start by pointing XDG_RUNTIME_DIR at a temporary folder and resetting the
 * shell's global state, most of which the destructor resets again.
 */
#include "ShellTestSupport.h"

#include "ExPushScanSetting.h"
#include "MFPGlobal.h"
#include "mfpAnalyzeArgument.h"

#include <QDir>

#include <sys/stat.h>

namespace qlr::test {

ShellState::ShellState() {
    // The XDG specification asks for mode 0700 on the runtime folder.
    QDir(dir_.path()).mkpath(QStringLiteral("runtime"));
    ::chmod(QFile::encodeName(dir_.path() + QStringLiteral("/runtime")).constData(), 0700);
    env_.set("XDG_RUNTIME_DIR", dir_.path() + QStringLiteral("/runtime"));
    gMFPGlobal = MFPGlobal();
    gUndo_Pid = -1;
    ExPushScanSetting::discardSharedObject();
}

ShellState::~ShellState() {
    gMFPGlobal = MFPGlobal();
    ExPushScanSetting::discardSharedObject();
}

} // namespace qlr::test
