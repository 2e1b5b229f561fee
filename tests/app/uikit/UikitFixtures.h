#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

namespace qlr::test {

// A folder of pictures written by the test, searched before the application's own pictures for the
// life of the object.
class ScopedPictureFolder {
public:
    ScopedPictureFolder();
    ~ScopedPictureFolder();
    ScopedPictureFolder(const ScopedPictureFolder&) = delete;
    ScopedPictureFolder& operator=(const ScopedPictureFolder&) = delete;

    // A flat picture: vertical bands of colour, each width points wide.
    struct Band {
        int width;
        QColor color;
    };
    void addBands(const QString& name, int height, const std::vector<Band>& bands);
    void addSolid(const QString& name, int width, int height, const QColor& color);
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QStringList previous_;
};

// A shown, active top-level window to put widgets in.
class ActiveWindow {
public:
    explicit ActiveWindow(QSize size = {300, 200});
    QWidget* widget() { return &window_; }
    bool isActive() const { return window_.isActiveWindow(); }

private:
    QWidget window_;
};

// Makes another window active while it lives.
class OtherActiveWindow {
public:
    OtherActiveWindow();

private:
    QWidget other_;
};

// The colour of one point of a widget's grab (in points).
QColor grabbedColor(QWidget* widget, QPoint point);
bool near(const QColor& a, const QColor& b, int tolerance = 8);

} // namespace qlr::test
