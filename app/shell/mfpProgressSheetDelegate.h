#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QDialog;
class QTimer;

namespace Ui {
class mfpProgressSheet;
}

// The application's one progress panel, shown as a sheet while an operation works item by item on
// the main thread. The operation drives it:
//   1. mInit(prompt, 0, n - 1, 0), the sub-prompts; mHideProgress(true) for a single item,
//      mSetCopyProgress(true) for a file copy;
//   2. qlr::beginSheet(mGetDialog(), window, [sheet](int code) { sheet->mAct_End(...); });
//   3. per item: sub-prompts, the work, then mProgress(1); false means the user pressed the break
//      button: stop after this item. Loops that never return to the event loop call mIdle();
//   4. qlr::endSheet(mGetDialog()), then undo mHideProgress / mSetCopyProgress.
// The panel refreshes itself every 0.1 s while the event loop runs. The code that creates the one
// shared instance also records it in the progress-sheet slot of gMFPGlobal. Main thread only.
class mfpProgressSheetDelegate : public QObject {
    Q_OBJECT
public:
    // Loads the panel's interface file and registers the instance (awakeFromNib).
    explicit mfpProgressSheetDelegate(QObject* parent = nullptr);
    ~mfpProgressSheetDelegate() override;

    static mfpProgressSheetDelegate* currentSheetDelegate();

    void awakeFromNib();
    void mInit(const QString& prompt, int mini, int max, int current);
    void mSetProgressTimer(QTimer* timer);
    void mUpdateProgress(QTimer* timer);
    bool mProgress(int step);
    bool mSetValue(int value);
    bool mIdle();
    void mSetPrompt(const QString& prompt);
    void mSetSubPrompt1(const QString& text);
    void mSetSubPrompt2(const QString& text);
    void mAct_Break(QObject* sender);
    void mAct_End(QDialog* sheet, int returnCode, void* contextInfo);
    QDialog* mGetDialog();
    void mSetCopyProgress(bool copy);
    void mHideProgress(bool hide);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panel is a child of the window it is shown on and dies with it; the widgets of ui are
    // reached only while mDialog lives, and the next run builds a new panel.
    void makeDialog();
    void setSubPrompt(class QLabel* field, const QString& text);

    std::unique_ptr<Ui::mfpProgressSheet> ui;
    QPointer<QDialog> mDialog;
    double mCrntValue = 0;
    double mMiniValue = 0;
    double mMaxValue = 0;
    bool mContinue = true;
    QPointer<QTimer> mProgressTimer;
};
