#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QMessageBox;
class QWidget;

// Builds and runs the application's alert panels. Types 0 and 2 are critical, 1 and 3
// informational; any other type shows nothing. The first button named is the default button.
// Main thread only.
class MFPAlertPanel : public QObject {
    Q_OBJECT
public:
    // The answer of a panel: true exactly when the default button ended it.
    using Completion = std::function<void(bool)>;

    // Runs the panel until a button ends it. With a window the panel is window-modal on it, else
    // application-modal. Returns true for the default button; false for the others, for an unknown
    // type and when no panel could be made. Empty titles give no button.
    bool runAlertWithMessage(const QString& message, const QString& explanation, const QString& defaultButton,
                             const QString& alternateButton, const QString& otherButton, int16_t type,
                             QWidget* relativeToWindow);

    // Opens the panel as a sheet on the window and returns at once; done receives the answer when
    // the sheet ends. Without a window the panel runs application-modal and done is called before
    // this returns. Returns the open sheet, or nullptr when none stays open.
    QMessageBox* beginAlertSheet(const QString& message, const QString& explanation,
                                 const QString& defaultButton, const QString& alternateButton,
                                 const QString& otherButton, int16_t type, QWidget* window, Completion done);

    // The end of a sheet: return code 1 for the default button, 0 the alternate, -1 the other.
    void sheetDidEnd(QMessageBox* sheet, int returnCode, const Completion& done);

    static MFPAlertPanel* sharedPanel();

    // The return code a finished panel ended with (1, 0, -1 as above).
    static int returnCodeOf(const QMessageBox* panel);

private:
    MFPAlertPanel() = default;
    QMessageBox* makePanel(const QString& message, const QString& explanation, const QString& defaultButton,
                           const QString& alternateButton, const QString& otherButton, int16_t type,
                           QWidget* parent);
};
