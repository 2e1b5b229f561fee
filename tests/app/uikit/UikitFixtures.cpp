/*
 * Supplies the pictures and windows that widget tests share. A picture folder puts itself at the
 * front of the search list and restores the old list when it goes, while the window helpers show a
 * top-level window and wait until it is active. Two colour helpers read a pixel from a rendered
 * widget and compare colours loosely.
 */
#include "UikitFixtures.h"

#include "ImageNamed.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace qlr::test {

ScopedPictureFolder::ScopedPictureFolder() : previous_(qlr::imageSearchFolders()) {
    QStringList folders = previous_;
    folders.prepend(dir_.path());
    qlr::setImageSearchFolders(folders);
}

// Puts back the list as it was at construction, so nested folders must be destroyed in reverse
// order.
ScopedPictureFolder::~ScopedPictureFolder() {
    qlr::setImageSearchFolders(previous_);
}

void ScopedPictureFolder::addBands(const QString& name, int height, const std::vector<Band>& bands) {
    int width = 0;
    QString body;
    for (const Band& b : bands) {
        body += QString("<rect x=\"%1\" y=\"0\" width=\"%2\" height=\"%3\" fill=\"%4\"/>")
                    .arg(width)
                    .arg(b.width)
                    .arg(height)
                    .arg(b.color.name());
        // The running width is both the next band's x and the final picture width: bands of 10 and
        // 20 start at 0 and 10 and make 30.
        width += b.width;
    }
    const QString svg = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                "viewBox=\"0 0 %1 %2\">%3</svg>")
                            .arg(width)
                            .arg(height)
                            .arg(body);
    QFile f(dir_.path() + "/" + name + ".svg");
    // Leaves only this function on failure; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(svg.toUtf8());
    // Pictures are cached by name: a new fixture must not meet an old answer.
    qlr::setImageSearchFolders(qlr::imageSearchFolders());
}

void ScopedPictureFolder::addSolid(const QString& name, int width, int height, const QColor& color) {
    addBands(name, height, {{width, color}});
}

ActiveWindow::ActiveWindow(QSize size) {
    // Parks the pointer away from the window so that no widget starts out hovered.
    QCursor::setPos(1000, 1000);
    window_.resize(size);
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
}

OtherActiveWindow::OtherActiveWindow() {
    other_.resize(20, 20);
    other_.move(700, 700);
    other_.show();
    other_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other_));
}

QColor grabbedColor(QWidget* widget, QPoint point) {
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    const qreal r = image.devicePixelRatio();
    // The point is scaled to pixels: at ratio 2, (5, 5) reads pixel (10, 10).
    return image.pixelColor(int(point.x() * r), int(point.y() * r));
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace qlr::test
