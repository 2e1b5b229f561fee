#pragma once

#include "FourCC.h"
#include "Str255.h"

#include <QString>

#include <cstdint>
#include <functional>

class QMessageBox;
class QWidget;

// The application's alerts. Messages come as a message key (_ResStr), a ready text (_NSStr) or a
// length-prefixed string (_PStr). Alert type: 0 critical error (OK-only members show the message
// alone), 1 informational, 2 critical with explanation, 3 informational; any other type shows
// nothing and answers false. An empty explanation means none.
//
// Application-modal members run the panel and return its answer: true exactly when the first
// (default) button was pressed. Sheet members open the panel window-modal on the window and return
// at once with the open sheet; done receives the answer when it ends. Given no window, a sheet
// member runs application-modal, calls done before it returns and returns nullptr.
//
// Windows given to the members marked "muted" ignore mouse events while the panel is up and accept
// them afterwards. Main thread only: other threads hand their alerts over with qlr::runOnMain.

using AlertDone = std::function<void(bool)>;

// OK alerts, application-modal, window and second window muted, with a beep.
void mfp_Alert_StdOkAlert_ResStr(int16_t type, const QString& messageKey, const QString& explanationKey = {},
                                 QWidget* window = nullptr, QWidget* window2 = nullptr);
void mfp_Alert_StdOkAlert_NSStr(int16_t type, const QString& message, const QString& explanation = {},
                                QWidget* window = nullptr, QWidget* window2 = nullptr);
bool mfp_Exe_Alert_StdOkAlert_PStr(int16_t type, const Str255& message, const Str255* explanation = nullptr);
bool mfp_Alert_StdOkAlert_PStr(int16_t type, const Str255& message, const Str255* explanation = nullptr);
void mfp_Alert_LongMessageOkAlert_ResStr(int16_t type, const QString& messageKey,
                                         const QString& explanationKey = {}, QWidget* window = nullptr,
                                         QWidget* window2 = nullptr);
void mfp_Alert_AdjustMessageOkAlert_ResStr(int16_t type, const QString& messageKey,
                                           const QString& explanationKey = {}, QWidget* window = nullptr,
                                           QWidget* window2 = nullptr);

// The message alone in a critical OK panel, without a beep.
void ErrorDialog(const QString& text);
void LongErrorDialog(const QString& text);
void AdjustErrorDialog(const QString& text);

// OK sheets (beep).
QMessageBox* mfp_Alert_StdOkAlertSheet_ResStr(QWidget* window, int16_t type, const QString& messageKey,
                                              const QString& explanationKey = {}, AlertDone done = {});
QMessageBox* mfp_Alert_StdOkAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                             const QString& explanation = {}, AlertDone done = {});
QMessageBox* mfp_Alert_StdOkAlertSheet_PStr(QWidget* window, int16_t type, const Str255& message,
                                            const Str255* explanation = nullptr, AlertDone done = {});
QMessageBox* mfp_Exe_Alert_StdOkAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                                 const QString& explanation = {}, AlertDone done = {});

// OK and Cancel, application-modal (beep); the _ResStr member mutes the window.
bool mfp_Alert_StdOkCancelAlert_ResStr(int16_t type, const QString& messageKey,
                                       const QString& explanationKey = {}, QWidget* window = nullptr);
bool mfp_Alert_StdOkCancelAlert_NSStr(int16_t type, const QString& message, const QString& explanation = {},
                                      QWidget* window = nullptr);
bool mfp_Exe_Alert_StdOkCancelAlert_NSStr(int16_t type, const QString& message,
                                          const QString& explanation = {});
bool mfp_Alert_StdOkCancelAlert_PStr(int16_t type, const Str255& message,
                                     const Str255* explanation = nullptr);
bool mfp_Exe_Alert_StdOkCancelAlert_PStr(int16_t type, const Str255& message,
                                         const Str255* explanation = nullptr);

// OK and Cancel sheets (beep).
QMessageBox* mfp_Alert_StdOkCancelAlertSheet_ResStr(QWidget* window, int16_t type, const QString& messageKey,
                                                    const QString& explanationKey = {}, AlertDone done = {});
QMessageBox* mfp_Alert_StdOkCancelAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                                   const QString& explanation = {}, AlertDone done = {});
QMessageBox* mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(QWidget* window, int16_t type, const QString& message,
                                                       const QString& explanation = {}, AlertDone done = {});
QMessageBox* mfp_Alert_StdOkCancelAlertSheet_PStr(QWidget* window, int16_t type, const Str255& message,
                                                  const Str255* explanation = nullptr, AlertDone done = {});

// Yes and No, application-modal, no beep. The _NSStr member cuts both texts to 255 bytes.
bool mfp_Alert_StdYesNoAlert_ResStr(int16_t type, const QString& messageKey,
                                    const QString& explanationKey = {});
bool mfp_Alert_StdYesNoAlert_NSStr(int16_t type, const QString& message, const QString& explanation = {});
bool mfp_Alert_StdYesNoAlert_PStr(int16_t type, const Str255& message, const Str255* explanation = nullptr);
bool mfp_Exe_Alert_StdYesNoAlert_PStr(int16_t type, const Str255& message,
                                      const Str255* explanation = nullptr);

// Two button titles given as ready texts, application-modal (beep).
bool mfp_Alert_CustomOkCabcelAlert_ResStr(int16_t type, const QString& messageKey,
                                          const QString& explanationKey, const QString& firstTitle,
                                          const QString& secondTitle);
bool mfp_Alert_CustomOkCabcelAlert_NSStr(int16_t type, const QString& message, const QString& explanation,
                                         const QString& firstTitle, const QString& secondTitle);
bool mfp_Alert_CustomOkCabcelAlert_PStr(int16_t type, const Str255& message, const Str255* explanation,
                                        const QString& firstTitle, const QString& secondTitle);
bool mfp_Exe_Alert_CustomOkCabcelAlert_PStr(int16_t type, const Str255& message, const Str255* explanation,
                                            const QString& firstTitle, const QString& secondTitle);

// The message for an operating-system file error (nothing for 0), window muted meanwhile.
void mfp_Alert_ForWriteFile(OSErr error, QWidget* window = nullptr);

// Brings the application's own windows to the front.
void Active_Process();
