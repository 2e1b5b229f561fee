/*
 * Builds message boxes with up to three buttons titled by the caller and reduces the way they end
 * to yes or no. makePanel stores the buttons as properties on the box itself, and returnCodeOf
 * later compares the clicked button with them. runAlertWithMessage waits in a nested event loop
 * and deletes its box, while beginAlertSheet returns at once and lets the box delete itself after
 * closing. Both answer true only for return code 1.
 */
#include "MFPAlertPanel.h"

#include "Folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

namespace {

const char* const kDefaultButton = "qlrDefaultButton";
const char* const kAlternateButton = "qlrAlternateButton";
const char* const kOtherButton = "qlrOtherButton";

bool isKnownType(int16_t type) {
    return type >= 0 && type <= 3;
}

// Gives null for a role that got no button. That is why returnCodeOf first checks that something
// was clicked: otherwise null would match null.
QAbstractButton* buttonOf(const QMessageBox* panel, const char* role) {
    return panel->property(role).value<QAbstractButton*>();
}

} // namespace

MFPAlertPanel* MFPAlertPanel::sharedPanel() {
    // Lives until the process ends, like the panels it serves.
    static MFPAlertPanel* panel = new MFPAlertPanel;
    return panel;
}

int MFPAlertPanel::returnCodeOf(const QMessageBox* panel) {
    const QAbstractButton* clicked = panel->clickedButton();
    if (clicked && clicked == buttonOf(panel, kDefaultButton))
        return 1;
    if (clicked && clicked == buttonOf(panel, kOtherButton))
        return -1;
    // Covers the alternate button as well as a panel that ended with no button at all. Escape
    // counts as a click on the escape button set in makePanel, so on a panel with only a default
    // button it yields 1.
    return 0;
}

QMessageBox* MFPAlertPanel::makePanel(const QString& message, const QString& explanation,
                                      const QString& defaultButton, const QString& alternateButton,
                                      const QString& otherButton, int16_t type, QWidget* parent) {
    auto* panel = new QMessageBox(parent);
    panel->setIcon(type == 0 || type == 2 ? QMessageBox::Critical : QMessageBox::Information);
    panel->setWindowTitle(qlr::Folders::applicationName());
    // Texts are shown as they are: no markup, no format placeholders.
    panel->setTextFormat(Qt::PlainText);
    panel->setText(message);
    if (!explanation.isEmpty()) {
        panel->setInformativeText(explanation);
        // Qt creates this label inside setInformativeText, so it can be looked up only after that
        // call.
        if (auto* info = panel->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            info->setTextFormat(Qt::PlainText);
    }
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QPushButton* third = nullptr;
    if (!defaultButton.isEmpty())
        first = panel->addButton(defaultButton, QMessageBox::AcceptRole);
    if (!alternateButton.isEmpty())
        second = panel->addButton(alternateButton, QMessageBox::RejectRole);
    if (!otherButton.isEmpty())
        third = panel->addButton(otherButton, QMessageBox::DestructiveRole);
    // With all titles empty, an OK button takes the default role, and pressing it answers true.
    if (!first && !second && !third)
        first = panel->addButton(QMessageBox::Ok);
    panel->setProperty(kDefaultButton, QVariant::fromValue<QAbstractButton*>(first));
    panel->setProperty(kAlternateButton, QVariant::fromValue<QAbstractButton*>(second));
    panel->setProperty(kOtherButton, QVariant::fromValue<QAbstractButton*>(third));
    if (first)
        panel->setDefaultButton(first);
    // Escape means the alternate answer when there is one; an OK-only panel is simply dismissed.
    panel->setEscapeButton(second ? second : first ? first : third);
    return panel;
}

bool MFPAlertPanel::runAlertWithMessage(const QString& message, const QString& explanation,
                                        const QString& defaultButton, const QString& alternateButton,
                                        const QString& otherButton, int16_t type, QWidget* relativeToWindow) {
    // Without a widget application (a command-line tool) there is no panel to show.
    if (!isKnownType(type) || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    Q_ASSERT_X(QThread::currentThread() == QApplication::instance()->thread(), "runAlertWithMessage",
               "alerts run on the main thread; hand them over with qlr::runOnMain");
    // A widget inside a window is replaced by its top-level window, so the panel blocks that whole
    // window.
    QWidget* parent = relativeToWindow ? relativeToWindow->window() : nullptr;
    // The window may be closed while the panel waits, and the panel, its child, goes with it.
    QPointer<QMessageBox> panel =
        makePanel(message, explanation, defaultButton, alternateButton, otherButton, type, parent);
    panel->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    panel->exec();
    // The panel was destroyed along with its window, so there is no button left to ask and the
    // answer is no.
    if (!panel)
        return false;
    // The code must be read before the delete, since the buttons are children of the panel.
    const int code = returnCodeOf(panel);
    delete panel.data();
    return code == 1;
}

QMessageBox* MFPAlertPanel::beginAlertSheet(const QString& message, const QString& explanation,
                                            const QString& defaultButton, const QString& alternateButton,
                                            const QString& otherButton, int16_t type, QWidget* window,
                                            Completion done) {
    // Here the call blocks and done has already run when nullptr is returned, so callers must not
    // take nullptr to mean that no answer was given.
    if (!window) {
        const bool yes = runAlertWithMessage(message, explanation, defaultButton, alternateButton,
                                             otherButton, type, nullptr);
        if (done)
            done(yes);
        return nullptr;
    }
    // done is still called, with false, so a caller waiting for the answer is not left hanging.
    if (!isKnownType(type)) {
        if (done)
            done(false);
        return nullptr;
    }
    Q_ASSERT_X(QThread::currentThread() == window->thread(), "beginAlertSheet",
               "sheets open on the main thread; hand them over with qlr::runOnMain");
    QMessageBox* sheet =
        makePanel(message, explanation, defaultButton, alternateButton, otherButton, type, window->window());
    sheet->setWindowModality(Qt::WindowModal);
    // Qt defers this deletion to the event loop, so the sheet and its buttons still exist when the
    // finished handler reads the return code.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this, sheet, done = std::move(done)](int) { sheetDidEnd(sheet, returnCodeOf(sheet), done); });
    sheet->open();
    return sheet;
}

void MFPAlertPanel::sheetDidEnd(QMessageBox* sheet, int returnCode, const Completion& done) {
    // The sheet is hidden before done runs, because done may open another panel.
    sheet->hide();
    if (done)
        done(returnCode == 1);
}
