/*
 * Shows the application's alerts, either as panels that wait for an answer or as sheets that
 * report it later. Members that take keys look up the texts and those that take length-prefixed
 * strings convert them, then both pass them on until the call reaches run or sheet, which use the
 * one shared MFPAlertPanel. The beep is made outside run, so each modal path must make it exactly
 * once or leave it out on purpose. Window muting is tied to a scope that encloses the modal call.
 */
#include "mfpAlert.h"

#include "MFPAlertPanel.h"
#include "MessageTable.h"
#include "mfpOSErrorTable.h"
#include "mfpUtil.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The button titles come from the message table; a key missing there would appear on the button as
// it is.
QString okTitle() {
    return qlr::messageText(QStringLiteral("IDS_READ1_MSG_41"));
}
QString cancelTitle() {
    return qlr::messageText(QStringLiteral("IDS_READ1_MSG_42"));
}
QString yesTitle() {
    return qlr::messageText(QStringLiteral("STR_ALERT_YES"));
}
QString noTitle() {
    return qlr::messageText(QStringLiteral("STR_ALERT_NO"));
}

bool isKnownType(int16_t type) {
    return type >= 0 && type <= 3;
}

// Beeping needs a QApplication. With no application object, or only a core one, the call is
// skipped, as it is for a type outside 0 to 3, which shows no panel.
void beepFor(int16_t type) {
    if (isKnownType(type) && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

// A null pointer becomes an empty text, which the panel members take as no explanation.
QString text(const Str255* s) {
    return s ? s->toQString() : QString();
}

// Windows ignore the mouse while a panel is up; afterwards they accept it again whatever they did
// before. The second window is only touched together with the first.
class MutedWindows {
public:
    MutedWindows(QWidget* first, QWidget* second) : first_(first), second_(first ? second : nullptr) {
        mute(first_);
        mute(second_);
    }
    // The destructor restores the mouse on every way out of the scope, including an exception.
    ~MutedWindows() {
        unmute(first_);
        unmute(second_);
    }
    // A copy would make the windows accept the mouse again as soon as it was destroyed, while the
    // panel might still be up.
    MutedWindows(const MutedWindows&) = delete;
    MutedWindows& operator=(const MutedWindows&) = delete;

private:
    static void mute(QWidget* w) {
        if (w && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    static void unmute(QWidget* w) {
        if (w && w->testAttribute(Qt::WA_TransparentForMouseEvents))
            w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    // QPointer turns null when its widget is deleted. A window closed while the panel runs is
    // therefore skipped by the destructor instead of being used after its end.
    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
};

// The common end of the application-modal alerts. It returns the panel's answer and does not beep,
// so a caller that wants a sound calls beepFor first. With second left empty there is only the
// first button.
bool run(int16_t type, const QString& message, const QString& explanation, const QString& first,
         const QString& second = {}) {
    return MFPAlertPanel::sharedPanel()->runAlertWithMessage(message, explanation, first, second, {}, type,
                                                             nullptr);
}

// The common end of the sheets. Unlike run it beeps itself, so members that call it must not beep
// as well.
QMessageBox* sheet(QWidget* window, int16_t type, const QString& message, const QString& explanation,
                   const QString& first, const QString& second, AlertDone done) {
    beepFor(type);
    return MFPAlertPanel::sharedPanel()->beginAlertSheet(message, explanation, first, second, {}, type,
                                                         window, std::move(done));
}

using ErrorForm = void (*)(const QString&);

// Shared by the OK alerts that return nothing; they differ only in errorForm. Type 0 goes to that
// function with the message alone and the explanation is dropped; other types show both texts. The
// beep here serves both ways, as the error forms make none.
void okAlert(int16_t type, const QString& message, const QString& explanation, QWidget* window,
             QWidget* window2, ErrorForm errorForm) {
    // Must be a named object that outlives the panel. An unnamed temporary would end at the
    // semicolon and unmute the windows before the panel appeared.
    MutedWindows muted(window, window2);
    beepFor(type);
    if (type == 0)
        errorForm(message);
    else
        run(type, message, explanation, okTitle());
}

// An empty key means no text and is not looked up, so a left-out explanation stays empty.
QString lookUp(const QString& key) {
    return key.isEmpty() ? QString() : qlr::messageText(key);
}

} // namespace

// Only turns keys into texts; muting and beep happen in okAlert, which the called member uses.
void mfp_Alert_StdOkAlert_ResStr(int16_t type, const QString& messageKey, const QString& explanationKey,
                                 QWidget* window, QWidget* window2) {
    mfp_Alert_StdOkAlert_NSStr(type, lookUp(messageKey), lookUp(explanationKey), window, window2);
}

void mfp_Alert_StdOkAlert_NSStr(int16_t type, const QString& message, const QString& explanation,
                                QWidget* window, QWidget* window2) {
    okAlert(type, message, explanation, window, window2, &ErrorDialog);
}

// Goes to run directly for every type, so type 0 does not take the way through ErrorDialog and its
// explanation is handed to the panel too.
bool mfp_Exe_Alert_StdOkAlert_PStr(int16_t type, const Str255& message, const Str255* explanation) {
    beepFor(type);
    return run(type, message.toQString(), text(explanation), okTitle());
}

bool mfp_Alert_StdOkAlert_PStr(int16_t type, const Str255& message, const Str255* explanation) {
    return mfp_Exe_Alert_StdOkAlert_PStr(type, message, explanation);
}

// Differs from the standard OK alert only for type 0, where LongErrorDialog shows the message.
void mfp_Alert_LongMessageOkAlert_ResStr(int16_t type, const QString& messageKey,
                                         const QString& explanationKey, QWidget* window, QWidget* window2) {
    okAlert(type, lookUp(messageKey), lookUp(explanationKey), window, window2, &LongErrorDialog);
}

void mfp_Alert_AdjustMessageOkAlert_ResStr(int16_t type, const QString& messageKey,
                                           const QString& explanationKey, QWidget* window, QWidget* window2) {
    okAlert(type, lookUp(messageKey), lookUp(explanationKey), window, window2, &AdjustErrorDialog);
}

// Runs the panel with type 0, while the two forms below use type 2 with an empty explanation. An
// okAlert of type 0 therefore reaches the panel as type 0 or 2, depending on the form chosen.
void ErrorDialog(const QString& text) {
    run(0, text, {}, okTitle());
}

void LongErrorDialog(const QString& text) {
    run(2, text, {}, okTitle());
}

void AdjustErrorDialog(const QString& text) {
    run(2, text, {}, okTitle());
}

QMessageBox* mfp_Alert_StdOkAlertSheet_ResStr(QWidget* window, int16_t type, const QString& messageKey,
                                              const QString& explanationKey, AlertDone done) {
    return mfp_Alert_StdOkAlertSheet_NSStr(window, type, lookUp(messageKey), lookUp(explanationKey),
                                           std::move(done));
}

// The key and length-prefixed OK sheets both arrive here with finished texts. The empty second
// title leaves OK as the only button.
QMessageBox* mfp_Alert_StdOkAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                             const QString& explanation, AlertDone done) {
    return sheet(window, type, message, explanation, okTitle(), {}, std::move(done));
}

QMessageBox* mfp_Alert_StdOkAlertSheet_PStr(QWidget* window, int16_t type, const Str255& message,
                                            const Str255* explanation, AlertDone done) {
    return mfp_Alert_StdOkAlertSheet_NSStr(window, type, message.toQString(), text(explanation),
                                           std::move(done));
}

QMessageBox* mfp_Exe_Alert_StdOkAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                                 const QString& explanation, AlertDone done) {
    return sheet(window, type, message, explanation, okTitle(), {}, std::move(done));
}

bool mfp_Alert_StdOkCancelAlert_ResStr(int16_t type, const QString& messageKey, const QString& explanationKey,
                                       QWidget* window) {
    // The muting is done here because the member called next takes no window.
    MutedWindows muted(window, nullptr);
    return mfp_Exe_Alert_StdOkCancelAlert_NSStr(type, lookUp(messageKey), lookUp(explanationKey));
}

bool mfp_Alert_StdOkCancelAlert_NSStr(int16_t type, const QString& message, const QString& explanation,
                                      QWidget*) {
    return mfp_Exe_Alert_StdOkCancelAlert_NSStr(type, message, explanation);
}

// The other modal OK and Cancel members all end here, which is why none of them beeps itself.
bool mfp_Exe_Alert_StdOkCancelAlert_NSStr(int16_t type, const QString& message, const QString& explanation) {
    beepFor(type);
    return run(type, message, explanation, okTitle(), cancelTitle());
}

bool mfp_Alert_StdOkCancelAlert_PStr(int16_t type, const Str255& message, const Str255* explanation) {
    return mfp_Exe_Alert_StdOkCancelAlert_PStr(type, message, explanation);
}

bool mfp_Exe_Alert_StdOkCancelAlert_PStr(int16_t type, const Str255& message, const Str255* explanation) {
    return mfp_Exe_Alert_StdOkCancelAlert_NSStr(type, message.toQString(), text(explanation));
}

QMessageBox* mfp_Alert_StdOkCancelAlertSheet_ResStr(QWidget* window, int16_t type, const QString& messageKey,
                                                    const QString& explanationKey, AlertDone done) {
    return mfp_Alert_StdOkCancelAlertSheet_NSStr(window, type, lookUp(messageKey), lookUp(explanationKey),
                                                 std::move(done));
}

// The second title is what sets this apart from the OK sheet; done receives true for OK.
QMessageBox* mfp_Alert_StdOkCancelAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                                   const QString& explanation, AlertDone done) {
    return sheet(window, type, message, explanation, okTitle(), cancelTitle(), std::move(done));
}

QMessageBox* mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                                       const QString& explanation, AlertDone done) {
    return sheet(window, type, message, explanation, okTitle(), cancelTitle(), std::move(done));
}

QMessageBox* mfp_Alert_StdOkCancelAlertSheet_PStr(QWidget* window, int16_t type, const Str255& message,
                                                  const Str255* explanation, AlertDone done) {
    return mfp_Alert_StdOkCancelAlertSheet_NSStr(window, type, message.toQString(), text(explanation),
                                                 std::move(done));
}

bool mfp_Alert_StdYesNoAlert_ResStr(int16_t type, const QString& messageKey, const QString& explanationKey) {
    return mfp_Alert_StdYesNoAlert_NSStr(type, lookUp(messageKey), lookUp(explanationKey));
}

// Converts to length-prefixed strings because the shared Yes and No member takes those; that is
// where the limit of 255 bytes comes from. A long text passed by key is cut as well, since the key
// member calls this one.
bool mfp_Alert_StdYesNoAlert_NSStr(int16_t type, const QString& message, const QString& explanation) {
    const Str255 m = Str255::fromQString(message);
    // An empty explanation is passed as null, which text() turns back into an empty text.
    if (explanation.isEmpty())
        return mfp_Exe_Alert_StdYesNoAlert_PStr(type, m, nullptr);
    const Str255 e = Str255::fromQString(explanation);
    return mfp_Exe_Alert_StdYesNoAlert_PStr(type, m, &e);
}

bool mfp_Alert_StdYesNoAlert_PStr(int16_t type, const Str255& message, const Str255* explanation) {
    return mfp_Exe_Alert_StdYesNoAlert_PStr(type, message, explanation);
}

// All Yes and No alerts end here, and with no beepFor call they stay silent. True means Yes.
bool mfp_Exe_Alert_StdYesNoAlert_PStr(int16_t type, const Str255& message, const Str255* explanation) {
    return run(type, message.toQString(), text(explanation), yesTitle(), noTitle());
}

// Only the message and the explanation are looked up; the button titles are passed on as they are,
// so they must be ready texts and not keys.
bool mfp_Alert_CustomOkCabcelAlert_ResStr(int16_t type, const QString& messageKey,
                                          const QString& explanationKey, const QString& firstTitle,
                                          const QString& secondTitle) {
    return mfp_Alert_CustomOkCabcelAlert_NSStr(type, lookUp(messageKey), lookUp(explanationKey), firstTitle,
                                               secondTitle);
}

// The end of all the custom-title alerts, and the one place where they beep.
bool mfp_Alert_CustomOkCabcelAlert_NSStr(int16_t type, const QString& message, const QString& explanation,
                                         const QString& firstTitle, const QString& secondTitle) {
    beepFor(type);
    return run(type, message, explanation, firstTitle, secondTitle);
}

bool mfp_Alert_CustomOkCabcelAlert_PStr(int16_t type, const Str255& message, const Str255* explanation,
                                        const QString& firstTitle, const QString& secondTitle) {
    return mfp_Exe_Alert_CustomOkCabcelAlert_PStr(type, message, explanation, firstTitle, secondTitle);
}

// Here the _Exe_ member leads back to the _NSStr member, the other way round from the OK and
// Cancel alerts. Adding a beep here would sound twice.
bool mfp_Exe_Alert_CustomOkCabcelAlert_PStr(int16_t type, const Str255& message, const Str255* explanation,
                                            const QString& firstTitle, const QString& secondTitle) {
    return mfp_Alert_CustomOkCabcelAlert_NSStr(type, message.toQString(), text(explanation), firstTitle,
                                               secondTitle);
}

void mfp_Alert_ForWriteFile(OSErr error, QWidget* window) {
    MutedWindows muted(window, nullptr);
    // The free-space check runs only for error -8966, because && stops at the first false part.
    // Its result is passed on so that writeFileMessage can choose the message.
    const bool short_ = error == -8966 && !mfp_Util_validateFreeBytesForMFP();
    // An error without a message shows nothing. The alert is called without a window, as the
    // window is already muted by this function for as long as the panel is up.
    if (const auto message = qlr::writeFileMessage(error, short_))
        mfp_Alert_StdOkAlert_ResStr(message->type, message->key);
}

// Brings one window forward: the active one or, when the application has none, the first top-level
// window found that is visible and not minimized. Without such a window nothing happens.
void Active_Process() {
    QWidget* front = QApplication::activeWindow();
    if (!front) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->isMinimized()) {
                front = w;
                break;
            }
        }
    }
    if (front) {
        // Both calls are needed: raise changes the stacking order, while activateWindow asks for
        // the keyboard focus.
        front->raise();
        front->activateWindow();
    }
}
