/*
 * Runs the alert functions and MFPAlertPanel with the message table installed, and checks both
 * what the panel shows and what the caller gets back. A modal alert blocks its caller, so a
 * PanelAnswerer is set up before the call; it presses the named button and keeps a description of
 * the panel for the checks that follow. A sheet on a window returns at once instead, so those
 * tests press the button themselves and take the answer from a callback or from the finished
 * signal.
 */
#include "MFPAlertPanel.h"
#include "MessageTable.h"
#include "PanelAnswerer.h"
#include "mfpAlert.h"
#include "mfpOSErrorTable.h"
#include "mfpUtil.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using qlr::test::PanelAnswerer;
using qlr::test::ShownPanel;

namespace {

// A failed assertion in SetUp keeps the test body from running, so no test compares texts without
// an installed table.
class Alerts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qlr::installMessageTable()); }
};

// Looks up the expected wording by key, so the cases need no copies of the message texts.
QString text(const char* key) {
    return qlr::messageText(QString::fromLatin1(key));
}
const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Cancel");

// One modal call with its expected outcome: run makes the call, press names the button that ends
// it, and the remaining fields describe the panel and the answer. For functions that return
// nothing, run gives an empty optional and expected is empty too, so one comparison serves both
// kinds.
struct ModalCase {
    const char* name;
    std::function<std::optional<bool>()> run; // the member's answer, if it has one
    QString press;
    std::optional<bool> expected;
    QString message;
    QString explanation;
    QStringList buttons;
    QMessageBox::Icon icon;
};

// Across the rows, types 0 and 2 carry the critical icon and types 1 and 3 the information icon.
// Type 0 also drops the explanation in the ResStr OK alerts, while the PStr form keeps it.
TEST_F(Alerts, ApplicationModalMembersShowTheirButtonsAndAnswer) {
    const QString disk = text("IDS_ERROR4_MSG_7");
    const QString saved = text("IDS_ERROR1_MSG_4");
    // Some rows capture these two by reference and run later in the loop, so they have to be
    // declared outside the table and outlive it.
    Str255 message = Str255::fromQString(QStringLiteral("Scanner busy"));
    Str255 explanation = Str255::fromQString(QStringLiteral("Try again later."));
    const ModalCase cases[] = {
        {"ok key type 2 shows both",
         [] {
             mfp_Alert_StdOkAlert_ResStr(2, "IDS_ERROR4_MSG_7", "IDS_ERROR1_MSG_4");
             return std::optional<bool>();
         },
         kOk,
         std::nullopt,
         disk,
         saved,
         {kOk},
         QMessageBox::Critical},
        {"ok key type 0 shows the message alone",
         [] {
             // An explanation key is passed here on purpose; the row expects an empty explanation
             // because the type is 0.
             mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR4_MSG_7", "IDS_ERROR1_MSG_4");
             return std::optional<bool>();
         },
         kOk,
         std::nullopt,
         disk,
         QString(),
         {kOk},
         QMessageBox::Critical},
        {"ok text type 1 is informational",
         [] {
             mfp_Alert_StdOkAlert_NSStr(1, "Done", "All pages saved.");
             return std::optional<bool>();
         },
         kOk,
         std::nullopt,
         "Done",
         "All pages saved.",
         {kOk},
         QMessageBox::Information},
        {"long message type 0 drops the explanation",
         [] {
             mfp_Alert_LongMessageOkAlert_ResStr(0, "IDS_ERROR4_MSG_7", "IDS_ERROR1_MSG_4");
             return std::optional<bool>();
         },
         kOk,
         std::nullopt,
         disk,
         QString(),
         {kOk},
         QMessageBox::Critical},
        {"adjust message type 3 keeps it",
         [] {
             mfp_Alert_AdjustMessageOkAlert_ResStr(3, "IDS_ERROR4_MSG_7", "IDS_ERROR1_MSG_4");
             return std::optional<bool>();
         },
         kOk,
         std::nullopt,
         disk,
         saved,
         {kOk},
         QMessageBox::Information},
        {"length-prefixed ok type 0 keeps the explanation",
         [&] { return std::optional<bool>(mfp_Alert_StdOkAlert_PStr(0, message, &explanation)); },
         kOk,
         true,
         "Scanner busy",
         "Try again later.",
         {kOk},
         QMessageBox::Critical},
        {"ok cancel answered ok",
         [] { return std::optional<bool>(mfp_Alert_StdOkCancelAlert_ResStr(2, "IDS_ERROR4_MSG_7")); },
         kOk,
         true,
         disk,
         QString(),
         {kOk, kCancel},
         QMessageBox::Critical},
        {"ok cancel answered cancel",
         [] { return std::optional<bool>(mfp_Alert_StdOkCancelAlert_NSStr(1, "Go on?", "")); },
         kCancel,
         false,
         "Go on?",
         QString(),
         {kOk, kCancel},
         QMessageBox::Information},
        {"length-prefixed ok cancel answered cancel",
         [&] { return std::optional<bool>(mfp_Exe_Alert_StdOkCancelAlert_PStr(3, message, nullptr)); },
         kCancel,
         false,
         "Scanner busy",
         QString(),
         {kOk, kCancel},
         QMessageBox::Information},
        {"yes no answered yes",
         [] { return std::optional<bool>(mfp_Alert_StdYesNoAlert_NSStr(1, "Replace it?", "It exists.")); },
         "Yes",
         true,
         "Replace it?",
         "It exists.",
         {"Yes", "No"},
         QMessageBox::Information},
        {"yes no answered no",
         [] { return std::optional<bool>(mfp_Alert_StdYesNoAlert_ResStr(2, "IDS_ERROR4_MSG_7")); },
         "No",
         false,
         disk,
         QString(),
         {"Yes", "No"},
         QMessageBox::Critical},
        {"custom titles, first",
         [] {
             return std::optional<bool>(
                 mfp_Alert_CustomOkCabcelAlert_NSStr(1, "Scan more?", "", "Scan", "Finish"));
         },
         "Scan",
         true,
         "Scan more?",
         QString(),
         {"Scan", "Finish"},
         QMessageBox::Information},
        {"custom titles, second",
         [&] {
             return std::optional<bool>(
                 mfp_Exe_Alert_CustomOkCabcelAlert_PStr(2, message, &explanation, "Retry", "Stop"));
         },
         "Stop",
         false,
         "Scanner busy",
         "Try again later.",
         {"Retry", "Stop"},
         QMessageBox::Critical},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to exist before run() is called, because the call does not return until a
        // button has been pressed.
        PanelAnswerer answerer(c.press);
        const std::optional<bool> answer = c.run();
        const ShownPanel& shown = answerer.panel();
        // Without a panel the other fields describe nothing, so the test stops here, and the rows
        // after this one are not run.
        ASSERT_TRUE(shown.shown);
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.informativeText, c.explanation);
        EXPECT_EQ(shown.buttons, c.buttons);
        // The first button is the default one in each row, including those where the second button
        // is pressed.
        EXPECT_EQ(shown.defaultButton, c.buttons.front());
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.modality, Qt::ApplicationModal);
        EXPECT_EQ(answer, c.expected);
    }
}

// The values lie on both sides of the valid range 0 to 3. A modal call answers false without a
// panel. A sheet call returns null but still runs its callback with false, so a caller waiting for
// the answer is not left hanging.
TEST_F(Alerts, UnknownTypesShowNothingAndAnswerNo) {
    for (int16_t type : {int16_t(-1), int16_t(4), int16_t(7)}) {
        SCOPED_TRACE(type);
        PanelAnswerer answerer(kOk);
        EXPECT_FALSE(mfp_Alert_StdOkCancelAlert_ResStr(type, "IDS_ERROR4_MSG_7"));
        EXPECT_FALSE(mfp_Alert_StdYesNoAlert_NSStr(type, "x"));
        mfp_Alert_StdOkAlert_ResStr(type, "IDS_ERROR4_MSG_7");
        // Starts empty so that a callback that was called with false can be told from one that was
        // not called.
        std::optional<bool> sheetAnswer;
        QMainWindow window;
        window.show();
        EXPECT_EQ(
            mfp_Alert_StdOkCancelAlertSheet_NSStr(&window, type, "x", {}, [&](bool b) { sheetAnswer = b; }),
            nullptr);
        EXPECT_EQ(sheetAnswer, false);
        // A panel that was opened late gets a chance to appear before the check that none was
        // shown.
        QCoreApplication::processEvents();
        EXPECT_FALSE(answerer.panel().shown);
    }
}

// A key the table lacks is shown as it stands. Text given by the caller must also arrive
// unchanged: percent signs are not taken for placeholders, and the tags stay in the string.
TEST_F(Alerts, MissingKeysShowTheKeyAndExplanationsAreLiteral) {
    PanelAnswerer answerer(kOk);
    mfp_Alert_StdOkAlert_ResStr(2, "IDS_NO_SUCH_MSG_1", {});
    EXPECT_EQ(answerer.panel().text, "IDS_NO_SUCH_MSG_1");

    PanelAnswerer literal(kOk);
    mfp_Alert_StdOkAlert_NSStr(2, "100% <b>done</b>", "%1 of %2 at 50% <i>now</i>");
    EXPECT_EQ(literal.panel().text, "100% <b>done</b>");
    EXPECT_EQ(literal.panel().informativeText, "%1 of %2 at 50% <i>now</i>");
}

// The input is 400 bytes long in UTF-8. The limit of 255 leaves room for 127 characters of two
// bytes, 254 bytes in all; half of the next character would still fit, but it is dropped whole so
// that the text stays valid.
TEST_F(Alerts, YesNoTextIsCutTo255BytesOnACharacterBoundary) {
    const QString longText(200, QChar(0x00E9)); // two bytes each in UTF-8
    PanelAnswerer answerer("No");
    EXPECT_FALSE(mfp_Alert_StdYesNoAlert_NSStr(1, longText, longText));
    EXPECT_EQ(answerer.panel().text, QString(127, QChar(0x00E9)));
    EXPECT_EQ(answerer.panel().informativeText, QString(127, QChar(0x00E9)));
}

// The windows handed to an alert ignore the mouse while it is open. Afterwards the attribute is
// cleared and not put back to its earlier value: in the second round the first window ignored the
// mouse beforehand and still accepts it at the end.
TEST_F(Alerts, MutedWindowsAcceptTheMouseAgainAfterwards) {
    for (bool ignoredBefore : {false, true}) {
        SCOPED_TRACE(ignoredBefore);
        QMainWindow first;
        QMainWindow second;
        first.setAttribute(Qt::WA_TransparentForMouseEvents, ignoredBefore);
        // The answerer is given the second window, and windowIgnoredMouse tells how that window
        // stood while the panel was open.
        PanelAnswerer answerer(kOk, &second);
        mfp_Alert_StdOkAlert_ResStr(1, "IDS_ERROR1_MSG_4", {}, &first, &second);
        EXPECT_TRUE(answerer.panel().windowIgnoredMouse);
        EXPECT_FALSE(first.testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_FALSE(second.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // Without the first window the second is left alone.
    QMainWindow second;
    PanelAnswerer answerer(kOk, &second);
    mfp_Alert_StdOkAlert_ResStr(1, "IDS_ERROR1_MSG_4", {}, nullptr, &second);
    EXPECT_FALSE(answerer.panel().windowIgnoredMouse);
}

TEST_F(Alerts, WriteFileAlertShowsTheKeyOfTheErrorTable) {
    struct Case {
        OSErr code;
        // No value means that no panel may appear, as for code 0.
        std::optional<const char*> key;
        QMessageBox::Icon icon;
    };
    // The message for -8966 depends on the free space of the machine that runs the test, so the
    // expected key is chosen at run time.
    const bool shortOfSpace = !mfp_Util_validateFreeBytesForMFP();
    const Case cases[] = {
        {0, std::nullopt, QMessageBox::NoIcon},
        {-54, "IDS_ERROR4_MSG_3", QMessageBox::Critical},
        {-34, "IDS_ERROR4_MSG_7", QMessageBox::Critical},
        {-43, "IDS_ERROR8_MSG_1", QMessageBox::Critical},
        {-8966, shortOfSpace ? "IDS_ERROR4_MSG_7" : "IDS_ERROR1_MSG_4", QMessageBox::Critical},
        {-1, "IDS_ERROR1_MSG_4", QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QMainWindow window;
        PanelAnswerer answerer(kOk, &window);
        mfp_Alert_ForWriteFile(c.code, &window);
        EXPECT_EQ(answerer.panel().shown, c.key.has_value());
        if (c.key) {
            EXPECT_EQ(answerer.panel().text, text(*c.key));
            EXPECT_TRUE(answerer.panel().informativeText.isEmpty());
            EXPECT_TRUE(answerer.panel().windowIgnoredMouse);
        }
        // This holds for code 0 as well, where no panel appears: the window must not be left deaf
        // to the mouse on either path.
        EXPECT_FALSE(window.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

// A sheet call returns while the sheet is still open. The callback must not have run at that
// point, and must have run with the right answer by the time press() returns.
TEST_F(Alerts, SheetsAttachToTheWindowAndDeliverTheAnswer) {
    struct Case {
        const char* name;
        // Takes the window and the callback as arguments because the loop makes a new pair for
        // each case.
        std::function<QMessageBox*(QWidget*, AlertDone)> open;
        QString press;
        bool expected;
        QStringList buttons;
    };
    Str255 message = Str255::fromQString(QStringLiteral("Saved"));
    const Case cases[] = {
        {"ok sheet by key",
         [](QWidget* w, AlertDone d) {
             return mfp_Alert_StdOkAlertSheet_ResStr(w, 2, "IDS_ERROR1_MSG_4", {}, d);
         },
         kOk,
         true,
         {kOk}},
        {"ok sheet, length-prefixed",
         [&](QWidget* w, AlertDone d) { return mfp_Alert_StdOkAlertSheet_PStr(w, 1, message, nullptr, d); },
         kOk,
         true,
         {kOk}},
        {"ok cancel sheet answered ok",
         [](QWidget* w, AlertDone d) {
             return mfp_Alert_StdOkCancelAlertSheet_ResStr(w, 1, "IDS_ERROR4_MSG_7", {}, d);
         },
         kOk,
         true,
         {kOk, kCancel}},
        {"ok cancel sheet answered cancel",
         [](QWidget* w, AlertDone d) {
             return mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(w, 3, "Go on?", {}, d);
         },
         kCancel,
         false,
         {kOk, kCancel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        window.resize(480, 360);
        window.show();
        std::optional<bool> answer;
        // The callback writes to a local of this round, so the sheet has to be answered before the
        // round ends.
        QMessageBox* sheet = c.open(&window, [&](bool yes) { answer = yes; });
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->parentWidget(), &window);
        EXPECT_EQ(PanelAnswerer::describe(sheet).buttons, c.buttons);
        EXPECT_FALSE(answer.has_value());
        PanelAnswerer::press(sheet, c.press);
        EXPECT_EQ(answer, c.expected);
    }
}

// With no window to attach to, the sheet call becomes a modal alert. It therefore needs an
// answerer like the modal tests, and by the time it returns null the callback has already received
// the answer, here false for Cancel.
TEST_F(Alerts, SheetWithoutAWindowRunsApplicationModal) {
    std::optional<bool> answer;
    PanelAnswerer answerer(kCancel);
    EXPECT_EQ(
        mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(nullptr, 1, "Go on?", {}, [&](bool b) { answer = b; }),
        nullptr);
    EXPECT_TRUE(answerer.panel().shown);
    EXPECT_EQ(answerer.panel().modality, Qt::ApplicationModal);
    EXPECT_EQ(answer, false);
}

TEST_F(Alerts, SheetPictureShowsTheEnglishTextNotTheKey) {
    QMainWindow window;
    window.resize(640, 420);
    window.show();
    QMessageBox* sheet = mfp_Alert_StdOkAlertSheet_ResStr(&window, 2, "IDS_ERROR4_MSG_7", "IDS_ERROR1_MSG_4");
    ASSERT_NE(sheet, nullptr);
    const QImage picture = sheet->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 100);
    // Qt gives the message label inside a QMessageBox this object name. The lookup depends on that
    // internal detail of Qt, so a null result may mean that the name has changed and not that the
    // alert is wrong.
    auto* label = sheet->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), text("IDS_ERROR4_MSG_7"));
    // The comparison with text() would also pass for a key that could not be resolved, since both
    // sides would then be the key itself. These two checks on the wording rule that out.
    EXPECT_FALSE(label->text().contains("IDS_"));
    EXPECT_TRUE(label->text().startsWith("There is not enough"));
    PanelAnswerer::press(sheet, kOk);
}

} // namespace

namespace {

// The modal call answers true for the first button alone, so Don't Save and Review both come back
// as false. The sheet part shows how to tell them apart: returnCodeOf() gives -1 for Review.
TEST_F(Alerts, PanelAnswersYesOnlyForItsDefaultButton) {
    struct Case {
        QString press;
        bool expected;
        int code;
    };
    const Case cases[] = {{"Save", true, 1}, {"Don't Save", false, 0}, {"Review", false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        QMainWindow window;
        window.show();
        PanelAnswerer answerer(c.press);
        EXPECT_EQ(MFPAlertPanel::sharedPanel()->runAlertWithMessage("Save changes?", "", "Save", "Don't Save",
                                                                    "Review", 3, &window),
                  c.expected);
        EXPECT_EQ(answerer.panel().buttons, QStringList({"Save", "Don't Save", "Review"}));
        EXPECT_EQ(answerer.panel().modality, Qt::WindowModal);
        EXPECT_EQ(answerer.panel().parent, &window);
    }
    // The sheet form reports the same codes.
    QMainWindow window;
    window.show();
    // None of the three buttons has the code 99, so the final check also fails if the finished
    // signal does not arrive.
    int code = 99;
    QMessageBox* sheet = MFPAlertPanel::sharedPanel()->beginAlertSheet(
        "Save changes?", "", "Save", "Don't Save", "Review", 1, &window, {});
    ASSERT_NE(sheet, nullptr);
    // The code is read while the signal is being delivered, when the sheet still exists.
    QObject::connect(sheet, &QDialog::finished, [&] { code = MFPAlertPanel::returnCodeOf(sheet); });
    PanelAnswerer::press(sheet, "Review");
    EXPECT_EQ(code, -1);
}

// The panel is a child of the window and is destroyed with it while runAlertWithMessage() is still
// waiting. The call has to notice this, return false, and not touch the panel again.
TEST_F(Alerts, WindowClosedUnderAModalAlertEndsItWithNo) {
    // Created with new because the timer deletes it in the middle of the call. A timer of zero
    // fires once an event loop runs, which here is the one inside the alert.
    auto* window = new QMainWindow;
    window->show();
    // The window goes away while the alert waits for an answer, taking its panel with it.
    QTimer::singleShot(0, [window] { delete window; });
    EXPECT_FALSE(MFPAlertPanel::sharedPanel()->runAlertWithMessage("Scanner busy", "", "Retry", "Cancel", "",
                                                                   1, window));
}

} // namespace
