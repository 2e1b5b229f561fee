/*
 * Starts the shell, answers a reopen and brings a running window to the front. prepareLaunch turns
 * a recent device-button event into launch arguments, while mfpMain analyses the arguments it is
 * given, sets up Qt and runs the event loop. A reopen reads the event source again and either
 * schedules a one-click task or falls back to CanLaunchProcess. The actual window, task and
 * raising code is reached through the ShellHooks handlers, so the launch handler must be set
 * before mfpMain is called.
 */
#include "mfpMain.h"

#include "Folders.h"
#include "MessageTable.h"
#include "ShellHooks.h"
#include "mfpAnalyzeArgument.h"
#include "mfpUtilPID.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace qlr {

LaunchCall prepareLaunch(int argc, const char* const* argv, const PushScanSource& source) {
    char path[256] = {};
    char dsName[100] = {};
    int scanType = 0, eventType = 0, documentType = 0;
    PushScanSettings settings{};
    bool found = GetPushScanFile(source, path, dsName, &scanType, &eventType, &documentType, &settings) != 0;

    bool byOpener = false;
    // An explicit folder argument overrides the button event, but only when text follows the
    // colon: "qlrfolder:/tmp" discards the event, a bare "qlrfolder:" (exactly 10 characters) does
    // not.
    for (int i = 0; i < argc && argv; ++i) {
        if (!argv[i])
            continue;
        const std::string_view arg(argv[i]);
        if (arg.substr(0, 10) == "qlrfolder:" && arg.size() > 10)
            found = false;
        if (arg.substr(0, 7) == "Wickett")
            byOpener = true;
    }

    LaunchCall call;
    if (found && byOpener) {
        call.arguments.append(QByteArray("driver:") + dsName);
        // With -1 the scan choices travel in the settings record, so the type and path arguments
        // are left out.
        if (scanType == -1) {
            call.withSettings = true;
            call.settings = settings;
        } else {
            call.arguments.append("scantype:" + QByteArray::number(scanType));
            call.arguments.append("eventtype:" + QByteArray::number(eventType));
            call.arguments.append("documenttype:" + QByteArray::number(documentType));
            call.arguments.append(QByteArray("qrps:") + path);
        }
        return call;
    }
    // A null entry becomes an empty argument, so the count and the positions of the others stay
    // the same.
    for (int i = 0; i < argc && argv; ++i)
        call.arguments.append(argv[i] ? QByteArray(argv[i]) : QByteArray());
    return call;
}

} // namespace qlr

namespace {

// Raises this process's visible windows; false when it has none.
bool raiseOwnWindows() {
    bool raised = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        w->raise();
        w->activateWindow();
        raised = true;
    }
    return raised;
}

bool bringToFront(long long pid) {
    if (const auto& handler = qlr::ShellHooks::bringToFrontHandler())
        return handler(pid);
    // Without a handler only this process can be raised. The cast also rejects a missing or plain
    // core application object, which has no widgets to ask for.
    if (pid == static_cast<long long>(::getpid()))
        return qobject_cast<QApplication*>(QCoreApplication::instance()) && raiseOwnWindows();
    return false;
}

} // namespace

int mfpMain(int argc, const char* const* argv, const PushScanSettings* settings) {
    mfpAnalyzeArgument(argc, argv, settings);

    // Without the application delegate there is nothing to show; say so before asking for a display.
    const auto& launch = qlr::ShellHooks::launchHandler();
    if (!launch) {
        std::fputs("Quillora: the application window is not part of this build yet.\n", stderr);
        return 1;
    }

    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        // Qt sees only the program name: launch words such as "-d=..." are ours, not Qt's options.
        static int qtArgc = 1;
        // Static because QApplication keeps references to the count and the array, which must stay
        // valid for as long as the object lives.
        static char programName[] = "quillora";
        static char* qtArgv[] = {programName, nullptr};
        ownApp = std::make_unique<QApplication>(qtArgc, qtArgv);
        QApplication::setOrganizationName(QStringLiteral("Velmora"));
        QApplication::setApplicationName(qlr::Folders::applicationName());
        QApplication::setApplicationVersion(qlr::Folders::applicationVersion());
    }
    qlr::installMessageTable();
    // The zero timer fires only once exec() is running, so the handler starts with a live event
    // loop and the message table in place.
    QTimer::singleShot(0, launch);
    return QCoreApplication::exec();
}

int ProcessReopenEvent(const qlr::PushScanSource& source) {
    char path[256] = {};
    char dsName[100] = {};
    int scanType = 0, eventType = 0, documentType = 0;
    PushScanSettings settings{};
    const bool found =
        GetPushScanFile(source, path, dsName, &scanType, &eventType, &documentType, &settings) != 0;
    if (found && scanType != -1 && documentType != 6) {
        // The handler is looked up when the timer fires, not now, so one that is set or replaced
        // during the 0.1 s still counts.
        QTimer::singleShot(100, [eventType] {
            if (const auto& run = qlr::ShellHooks::oneClickActionHandler())
                run(eventType);
        });
    } else {
        CanLaunchProcess(!found);
    }
    return 0;
}

int ProcessReopenEvent() {
    return ProcessReopenEvent(qlr::PushScanSource::defaults());
}

int CanLaunchProcess(bool noEvent) {
    int32_t ids[2] = {0, 0};
    mfp_Util_ReadPID_INFO(&ids[0], &ids[1]); // missing: both 0
    const int32_t self = static_cast<int32_t>(::getpid());
    // Without an event, this process must be one of the two recorded ones. With ids {500, 700},
    // process 700 raises itself, while process 900 returns 1.
    if (noEvent) {
        if (ids[0] == 0 || (ids[0] != self && ids[1] != self))
            return 1;
        return bringToFront(self) ? 0 : 1;
    }
    if (ids[1] == 0)
        return 1;
    // Signal 0 delivers nothing and only tests whether the process can be signalled, so a stale id
    // left by an ended instance gives 1.
    if (ids[1] != self && ::kill(ids[1], 0) != 0)
        return 1;
    return bringToFront(ids[1]) ? 0 : 1;
}

bool OpenFolderAtURL(const QString& folder, bool create) {
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    if (!create)
        return false;
    // mkpath also makes missing parent folders; the second look at the disk decides the answer.
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}
