#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qlr::test {

// What an alert showed before it was answered.
struct ShownPanel {
    bool shown = false;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    bool windowIgnoredMouse = false;
};

// Waits in the event loop of a running alert for its panel, records it and presses the button
// with the given title. Nothing happens when no panel comes up while this object lives.
class PanelAnswerer {
public:
    explicit PanelAnswerer(QString buttonTitle, QWidget* watchedWindow = nullptr)
        : title_(std::move(buttonTitle)), watched_(watchedWindow) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    const ShownPanel& panel() const { return panel_; }

    static ShownPanel describe(QMessageBox* box, QWidget* watched = nullptr) {
        ShownPanel p;
        p.shown = true;
        p.text = box->text();
        p.informativeText = box->informativeText();
        p.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            p.buttons << b->text();
        p.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        p.modality = box->windowModality();
        p.parent = box->parentWidget();
        p.windowIgnoredMouse = watched && watched->testAttribute(Qt::WA_TransparentForMouseEvents);
        return p;
    }

    static void press(QMessageBox* box, const QString& title) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == title) {
                b->click();
                return;
            }
        }
    }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer_.stop();
        panel_ = describe(box, watched_);
        press(box, title_);
    }

    QString title_;
    QPointer<QWidget> watched_;
    QTimer timer_;
    ShownPanel panel_;
};

} // namespace qlr::test
