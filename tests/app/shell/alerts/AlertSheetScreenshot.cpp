// Shows an alert sheet over a main window and saves the screen (or, offscreen, the window and its
// sheet) as a PNG, to look at how an alert really renders: xvfb-run -a alert_sheet_screenshot out.png
#include "MessageTable.h"
#include "mfpAlert.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!qlr::installMessageTable()) {
        std::fprintf(stderr, "the message table is missing\n");
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillora"));
    auto* body = new QLabel(QStringLiteral("Scanned pages"));
    body->setAlignment(Qt::AlignCenter);
    body->setAutoFillBackground(true);
    body->setStyleSheet(QStringLiteral("background: #2d4a6b; color: white; font-size: 20px;"));
    window.setCentralWidget(body);
    window.setGeometry(100, 80, 720, 480);
    window.show();

    QMessageBox* sheet =
        mfp_Alert_StdOkCancelAlertSheet_ResStr(&window, 2, "IDS_ERROR4_MSG_7", "IDS_ERROR1_MSG_4");
    if (!sheet)
        return 1;
    int status = 1;
    QTimer::singleShot(500, [&] {
        const QRect area = window.frameGeometry().united(sheet->frameGeometry());
        QImage shot =
            window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // No real screen: compose the window and the sheet by hand.
            shot = window.grab().toImage();
            QPainter p(&shot);
            const QPoint at = sheet->mapToGlobal(QPoint()) - window.mapToGlobal(QPoint());
            p.drawImage(at, sheet->grab().toImage());
        }
        status = shot.save(out) ? 0 : 1;
        std::printf("%s %dx%d, sheet text: %s\n", qPrintable(out), shot.width(), shot.height(),
                    qPrintable(sheet->text()));
        sheet->accept();
        app.quit();
    });
    app.exec();
    return status;
}
