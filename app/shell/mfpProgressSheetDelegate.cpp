/*
 * Runs the progress panel of a long operation: it keeps the current value and range, paints them,
 * and remembers whether the user asked to stop. The numbers live in the object and not in the bar,
 * so they survive the busy display and the loss of the dialog. mProgress and the refresh timer
 * both go through mSetValue to mIdle, whose result tells the operation whether to go on. The
 * dialog can be destroyed together with its parent window, so the methods test mDialog before
 * using a widget, and mInit or mGetDialog builds a new one.
 */
#include "mfpProgressSheetDelegate.h"

#include "MessageTable.h"
#include "ui_mfpProgressSheet.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

namespace {
// Points to the instance that last ran awakeFromNib and does not own it; the destructor clears it
// only if it still names that instance.
mfpProgressSheetDelegate* gCurrentSheetDelegate = nullptr;
constexpr int kRefreshMs = 100;
} // namespace

mfpProgressSheetDelegate::mfpProgressSheetDelegate(QObject* parent)
    : QObject(parent), ui(std::make_unique<Ui::mfpProgressSheet>()) {
    makeDialog();
}

// Also runs again after a dialog has died: setupUi then points ui at fresh widgets. awakeFromNib
// comes last because it writes into those widgets.
void mfpProgressSheetDelegate::makeDialog() {
    mDialog = new QDialog;
    ui->setupUi(mDialog);
    mDialog->setWindowTitle(qlr::messageText(QStringLiteral("IDS_TITLE_MSG")));
    mDialog->installEventFilter(this);
    connect(ui->mBreakButton, &QPushButton::clicked, this, [this] { mAct_Break(ui->mBreakButton); });
    awakeFromNib();
}

mfpProgressSheetDelegate::~mfpProgressSheetDelegate() {
    if (gCurrentSheetDelegate == this)
        gCurrentSheetDelegate = nullptr;
    mSetProgressTimer(nullptr);
    delete mDialog.data();
}

mfpProgressSheetDelegate* mfpProgressSheetDelegate::currentSheetDelegate() {
    return gCurrentSheetDelegate;
}

void mfpProgressSheetDelegate::awakeFromNib() {
    gCurrentSheetDelegate = this;
    if (!mDialog)
        return;
    ui->mBreakButton->setText(qlr::messageText(QStringLiteral("IDS_READ1_MSG_42")));
    ui->mProgress_MSG->clear();
    ui->mProgress_SUBMSG1->clear();
    ui->mProgress_SUBMSG2->clear();
}

void mfpProgressSheetDelegate::mInit(const QString& prompt, int mini, int max, int current) {
    mMiniValue = mini;
    mMaxValue = max;
    mCrntValue = current;
    mContinue = true;
    if (!mDialog)
        makeDialog();
    mSetPrompt(prompt);
    ui->mProgress_SUBMSG1->clear();
    ui->mProgress_SUBMSG2->clear();
    // The range must be set before the value, since QProgressBar ignores a value outside its
    // current range.
    ui->mProgressBar->setRange(mini, max);
    ui->mProgressBar->setValue(current);

    // Each run gets a new timer, and mSetProgressTimer disposes of the one from the run before.
    auto* timer = new QTimer(this);
    timer->setInterval(kRefreshMs);
    connect(timer, &QTimer::timeout, this, [this, timer] { mUpdateProgress(timer); });
    mSetProgressTimer(timer);
}

// Null just stops the refresh. The old timer is deleted later, not at once, so it can be replaced
// even from its own timeout; passing the same timer again only restarts it.
void mfpProgressSheetDelegate::mSetProgressTimer(QTimer* timer) {
    if (mProgressTimer && mProgressTimer != timer) {
        mProgressTimer->stop();
        mProgressTimer->deleteLater();
    }
    mProgressTimer = timer;
    if (timer) {
        if (timer->parent() != this)
            timer->setParent(this);
        timer->start();
    }
}

void mfpProgressSheetDelegate::mUpdateProgress(QTimer*) {
    // A step of 0 leaves the value alone and only repaints.
    mProgress(0);
}

bool mfpProgressSheetDelegate::mProgress(int step) {
    return mSetValue(int(mCrntValue) + step);
}

bool mfpProgressSheetDelegate::mSetValue(int value) {
    // The bar never moves back and never passes its maximum.
    if (value >= mCrntValue)
        mCrntValue = value;
    // With a maximum of 9 and a current value of 8, a step of 3 gives 11 and is cut to 9; a later
    // mSetValue(5) changes nothing.
    if (mCrntValue > mMaxValue)
        mCrntValue = mMaxValue;
    // Equal limits mean the busy display, where a value has no place. Counting goes on in
    // mCrntValue meanwhile.
    if (mDialog && ui->mProgressBar->maximum() != ui->mProgressBar->minimum())
        ui->mProgressBar->setValue(int(mCrntValue));
    return mIdle();
}

bool mfpProgressSheetDelegate::mIdle() {
    // repaint() draws at once, so the bar moves even in a loop that does not return to the event
    // loop.
    if (mDialog && mDialog->isVisible() && ui->mProgressBar->isVisible())
        ui->mProgressBar->repaint();
    return mContinue;
}

void mfpProgressSheetDelegate::mSetPrompt(const QString& prompt) {
    if (!mDialog)
        return;
    ui->mProgress_MSG->setText(prompt);
    if (ui->mProgress_MSG->isVisible())
        ui->mProgress_MSG->repaint();
}

// The dialog test must come before any use of field: when the dialog has died, its labels died
// with it and field no longer points to a live one.
void mfpProgressSheetDelegate::setSubPrompt(QLabel* field, const QString& text) {
    if (!mDialog)
        return;
    // Long folder paths and file names lose their middle, so both ends stay readable.
    const int width = qMax(field->minimumWidth(), field->contentsRect().width());
    field->setText(QFontMetrics(field->font()).elidedText(text, Qt::ElideMiddle, width));
    if (field->isVisible())
        field->repaint();
}

void mfpProgressSheetDelegate::mSetSubPrompt1(const QString& text) {
    setSubPrompt(ui->mProgress_SUBMSG1, text);
}

void mfpProgressSheetDelegate::mSetSubPrompt2(const QString& text) {
    setSubPrompt(ui->mProgress_SUBMSG2, text);
}

void mfpProgressSheetDelegate::mAct_Break(QObject*) {
    // Nothing is interrupted here; the operation learns of it from the next mProgress, mSetValue
    // or mIdle, and the flag holds until mInit sets it again.
    mContinue = false;
}

void mfpProgressSheetDelegate::mAct_End(QDialog*, int, void*) {
    // Shows the last value before the panel disappears. The timer is stopped next, as it would
    // otherwise go on firing with no operation running.
    if (mDialog && ui->mProgressBar->isVisible())
        ui->mProgressBar->repaint();
    mSetProgressTimer(nullptr);
    if (mDialog) {
        mDialog->hide();
        // Back to no parent, so the panel outlives the window it was shown on.
        mDialog->setParent(nullptr, mDialog->windowFlags());
    }
}

// A panel built here does not have the range and prompt of the current run, so call mInit first.
QDialog* mfpProgressSheetDelegate::mGetDialog() {
    if (!mDialog)
        makeDialog();
    return mDialog;
}

void mfpProgressSheetDelegate::mSetCopyProgress(bool copy) {
    if (!mDialog)
        return;
    if (copy) {
        ui->mProgressBar->setRange(0, 0); // busy indicator
        ui->mBreakButton->hide();
    } else {
        // Brings back what was counted during the copy: after mInit with 0 to 9 and four single
        // steps, the bar returns to 4 of 9.
        ui->mProgressBar->setRange(int(mMiniValue), int(mMaxValue));
        ui->mProgressBar->setValue(int(mCrntValue));
        ui->mBreakButton->show();
    }
}

void mfpProgressSheetDelegate::mHideProgress(bool hide) {
    if (!mDialog)
        return;
    ui->mProgressBar->setVisible(!hide);
    // Hiding the button also disables Escape, because eventFilter checks its visibility.
    ui->mBreakButton->setVisible(!hide);
}

// Returning true keeps the event from QDialog, which would by itself answer Escape by closing the
// panel while the work still runs.
bool mfpProgressSheetDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mDialog) {
        // The operation ends the panel; Escape means the break button, closing the window nothing.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (ui->mBreakButton->isVisible())
                mAct_Break(ui->mBreakButton);
            return true;
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
