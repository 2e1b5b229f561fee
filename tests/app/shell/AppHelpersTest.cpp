/*
 * Tests three groups of helpers: the choice of file kinds for a scan task, the search for a
 * running process by signature, and the folder check that shows its own panel. The kinds table
 * feeds an in-memory application lookup to the call and runs each case twice, through a
 * SupportFilesTask and through a ScanActionInfo, so that both overloads must agree. The folder
 * check needs the message table installed first, because the panel text is compared with the
 * translated message.
 */
#include "MessageTable.h"
#include "PanelAnswerer.h"
#include "mfpUtil.h"

#include "ShellTestSupport.h"
#include "mfpAnalyzeArgument.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unistd.h>

namespace {

// What the lookup reports for one application. Unused places in types hold 0.
struct App {
    bool enabled;
    FourCC types[3];
};

TEST(SupportFiles, KindsTable) {
    const std::map<FourCC, App> apps = {
        {makeFourCC("VIEW"), {true, {makeFourCC("GIFf"), makeFourCC("JPEG"), makeFourCC("PDF ")}}},
        {makeFourCC("OFF "), {false, {makeFourCC("TIFF"), 0, 0}}},
        {makeFourCC("PRNT"), {true, {makeFourCC("PDFM"), makeFourCC("PICT"), makeFourCC("TIFF")}}},
    };
    // False means that the creator is unknown and leaves the outputs untouched. An application
    // that is found but disabled still returns true, so NONE and OFF take different ways to being
    // passed over.
    const qlr::ApplInfoLookup lookup = [&](FourCC creator, bool* enabled, FourCC types[3]) {
        const auto it = apps.find(creator);
        if (it == apps.end())
            return false;
        *enabled = it->second.enabled;
        std::copy(it->second.types, it->second.types + 3, types);
        return true;
    };
    struct Case {
        const char* name;
        std::vector<FourCC> appList;
        int operation, sheetType;
        std::vector<int> given;
        int current;
        // Expected kinds in the order of the application's types. VIEW offers GIFf, JPEG and PDF;
        // GIFf has no kind, so 0 and 3 remain.
        std::vector<int> kinds;
        // The current kind stays if it is still listed, otherwise the first one replaces it: with
        // PRNT, 0 is not in {4, 2, 1} and becomes 4. An empty list gives -1.
        int newCurrent;
        int appIndex; // -1: unchanged
        bool dropped;
    } cases[] = {
        {"unknown type is left out", {makeFourCC("VIEW")}, 3, 0, {1, 2}, 3, {0, 3}, 3, 0, false},
        {"disabled and unknown applications are passed over",
         {makeFourCC("NONE"), makeFourCC("OFF "), makeFourCC("PRNT")},
         3,
         0,
         {0},
         0,
         {4, 2, 1},
         4,
         2,
         false},
        {"no usable application keeps the list", {makeFourCC("OFF ")}, 3, 0, {0, 1}, 1, {0, 1}, 1, -1, false},
        {"other operations keep the list", {makeFourCC("PRNT")}, 0, 0, {0, 3}, 3, {0, 3}, 3, -1, false},
        {"sheet type 5 drops JPEG", {}, 0, 5, {0, 1, 3}, 0, {1, 3}, 1, -1, true},
        {"sheet type 5 without JPEG", {}, 0, 5, {1, 3}, 3, {1, 3}, 3, -1, false},
        {"nothing left", {}, 0, 5, {0}, 0, {}, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qlr::SupportFilesTask task;
        std::copy(c.appList.begin(), c.appList.end(), task.applicationList);
        // No case has nine applications, so 9 can't be mistaken for a chosen index, not even for
        // index 0.
        task.curApplicationID = 9;
        task.sheetType = c.sheetType;
        int kinds[3] = {0, 0, 0};
        std::copy(c.given.begin(), c.given.end(), kinds);
        int count = static_cast<int>(c.given.size());
        int current = c.current;
        // Starts as the opposite of the expected answer, so a call that never writes it fails the
        // check.
        bool dropped = !c.dropped;
        ASSERT_EQ(
            mfp_Util_GetCheckedSupportFiles(&task, c.operation, kinds, &count, &current, &dropped, lookup),
            1);
        EXPECT_EQ(std::vector<int>(kinds, kinds + count), c.kinds);
        EXPECT_EQ(current, c.newCurrent);
        // The chosen index is the position in applicationList: NONE is 0, OFF is 1, and PRNT, the
        // first usable one, is 2.
        EXPECT_EQ(task.curApplicationID, c.appIndex < 0 ? 9 : c.appIndex);
        EXPECT_EQ(dropped, c.dropped);

        // A task record gives the same answer and keeps the application it chose.
        auto record = std::make_unique<ScanActionInfo>();
        std::copy(c.appList.begin(), c.appList.end(), record->applicationList);
        record->curApplicationID = 9;
        record->scanInfo.sheetType = c.sheetType;
        int recordKinds[3] = {0, 0, 0};
        std::copy(c.given.begin(), c.given.end(), recordKinds);
        int recordCount = static_cast<int>(c.given.size());
        int recordCurrent = c.current;
        ASSERT_EQ(mfp_Util_GetCheckedSupportFiles(record.get(), c.operation, recordKinds, &recordCount,
                                                  &recordCurrent, &dropped, lookup),
                  1);
        EXPECT_EQ(std::vector<int>(recordKinds, recordKinds + recordCount), c.kinds);
        EXPECT_EQ(recordCurrent, c.newCurrent);
        EXPECT_EQ(record->curApplicationID, task.curApplicationID);
    }
    int kinds[3] = {}, count = 0, current = 0;
    bool dropped = false;
    // A plain nullptr would fit both pointer overloads, so the casts select them one at a time.
    EXPECT_EQ(mfp_Util_GetCheckedSupportFiles(static_cast<qlr::SupportFilesTask*>(nullptr), 3, kinds, &count,
                                              &current, &dropped, lookup),
              0);
    EXPECT_EQ(mfp_Util_GetCheckedSupportFiles(static_cast<ScanActionInfo*>(nullptr), 3, kinds, &count,
                                              &current, &dropped, lookup),
              0);
}

TEST(Processes, FindsAProcessOfThisProgram) {
    qint64 pid = 0;
    ASSERT_TRUE(mfp_Util_FindProcess(kQuilloraSignature, &pid));
    // Comparing the executables instead of the pids accepts another running process of the same
    // program as a correct answer.
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(),
              QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    EXPECT_FALSE(mfp_Util_FindProcess(makeFourCC("XXXX"), &pid));
}

TEST(CheckFilePath, ShowsItsAlertWhenTheCallerGivesNone) {
    qlr::test::ShellState state;
    qlr::installMessageTable();
    {
        // The inner scope destroys this answerer before the second one is made, so the two are
        // never alive together.
        qlr::test::PanelAnswerer answer(QStringLiteral("OK"));
        EXPECT_FALSE(mfp_Util_CheckFilePath(state.root() + "/missing", true, nullptr));
        ASSERT_TRUE(answer.panel().shown);
        EXPECT_EQ(answer.panel().text, qtTrId("IDS_ERROR9_MSG_10"));
        // qtTrId returns the id itself when it has no translation, so the comparison above would
        // also pass without a message table; this one would not.
        EXPECT_NE(answer.panel().text, QStringLiteral("IDS_ERROR9_MSG_10"));
    }
    qlr::test::PanelAnswerer none(QStringLiteral("OK"));
    EXPECT_TRUE(mfp_Util_CheckFilePath(state.root(), true, nullptr));
    EXPECT_FALSE(none.panel().shown);
}

} // namespace
