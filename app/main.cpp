/*
 * Starts the program by creating the shared usage counter, then preparing the launch and passing
 * its arguments to mfpMain.
 */
#include "mfpMain.h"

#include "MFPPCInfoManager.h"

#include <QByteArray>
#include <vector>

int main(int argc, char** argv) {
    MFPPCInfoManager::sharedMFPPCInfoManager();
    const qlr::LaunchCall call = qlr::prepareLaunch(argc, argv, qlr::PushScanSource::defaults());
    std::vector<const char*> words;
    words.reserve(static_cast<size_t>(call.arguments.size()) + 1);
    for (const QByteArray& a : call.arguments)
        words.push_back(a.constData());
    // Terminates the vector as argv is terminated; the count passed on leaves it out.
    words.push_back(nullptr);
    return mfpMain(static_cast<int>(call.arguments.size()), words.data(),
                   call.withSettings ? &call.settings : nullptr);
}
