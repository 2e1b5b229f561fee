// Every button of the interface kit in each look, driven by real mouse events on real widgets and
// grabbed one by one into a sheet.
#include "AnimButton.h"
#include "Animator.h"
#include "DrawExtensions.h"
#include "ImageCustomButton.h"
#include "ImageNamed.h"
#include "MFPMultiImageTextButton.h"
#include "MFPSubRightBox.h"
#include "RoundRectButton.h"
#include "mfpButton.h"
#include "mfpGuidanceView.h"
#include "mfpGuideView.h"
#include "mfpImageViewButton.h"
#include "mfpModeParentView.h"
#include "mfpPopUpButton.h"
#include "mfpSimpleImageView.h"
#include "mfpSlider.h"
#include "mfpStaticTextButton.h"
#include "mfpTextField.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The pixmap keeps its device pixel ratio, so its size in pixels can be larger than the widget;
// compose() works with the logical size.
struct Cell {
    QString label;
    QPixmap picture;
};

// Cells stand in the order in which they were grabbed, left to right on the sheet.
struct Row {
    QString title;
    std::vector<Cell> cells;
};

// A window that holds the widget under test; it is shown and active like a real window.
struct Host {
    // Parent of the widgets under test. They are deleted with it, which is why the row functions
    // create them with new and do not delete them.
    QWidget window;
    explicit Host(QSize size) {
        // Start every row with the pointer away from where the new window's buttons appear.
        QCursor::setPos(700, 700);
        window.resize(size);
        window.setAutoFillBackground(true);
        window.show();
        window.activateWindow();
        // A timeout is only reported. The run goes on, but cells grabbed after it may show the
        // inactive look.
        if (!QTest::qWaitForWindowActive(&window))
            std::fprintf(stderr, "window did not become active\n");
    }
};

// Handles the events still waiting, so that a change of state has reached the widget before its
// picture is taken.
void settle() {
    QApplication::processEvents();
}

// Makes another window active, so the host looks inactive.
struct OtherWindow {
    // Stays active for the lifetime of this object, so a row declares it just before its inactive
    // cell. Being declared after the host, it is destroyed first.
    QWidget other;
    OtherWindow() {
        other.resize(40, 40);
        other.move(600, 600);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other))
            std::fprintf(stderr, "window did not become active\n");
    }
};

// Takes the widget with what it contains, without the window around it. Settling here saves the
// rows from doing it before each cell.
QPixmap grabOf(QWidget* w) {
    settle();
    return w->grab();
}

// Takes one button through its looks in a fixed order. Each step starts from the state the
// previous one left, so a cell inserted in the middle has to restore pointer, toggle and enabled
// state for those that follow.
Row imageButtonRow(const QString& title, const QString& image, QSize size, const QString& text) {
    Row row{title, {}};
    auto make = [&](Host& host) {
        auto* b = new ImageCustomButton(image, &host.window);
        b->setText(text);
        b->setGeometry(QRect(QPoint(10, 10), size));
        b->show();
        settle();
        return b;
    };
    // Beyond the lower right corner of the button but still in the window. For a button of 96 x 24
    // the point is (116, 44), the button ends at (106, 34) and the window measures 136 x 64.
    const QPoint outside(size.width() + 20, size.height() + 20);
    {
        Host host(size + QSize(40, 40));
        auto* b = make(host);
        // Sent before the first grab so that the normal look has no hover in it.
        QTest::mouseMove(&host.window, outside);
        row.cells.push_back({"normal", grabOf(b)});
        QTest::mouseMove(b, b->rect().center());
        row.cells.push_back({"hover", grabOf(b)});
        // The button is held down during the grab; the release comes afterwards, or the cell would
        // show hover again.
        QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
        row.cells.push_back({"pressed", grabOf(b)});
        QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
        // The pointer has not left the button, so this cell shows toggled and hover together.
        b->setToggled(true);
        row.cells.push_back({"toggled+hover", grabOf(b)});
        // Toggle and hover are both cleared first, so the next cell differs from normal only by
        // being disabled.
        b->setToggled(false);
        QTest::mouseMove(&host.window, outside);
        b->setEnabled(false);
        row.cells.push_back({"disabled", grabOf(b)});
        // Enabled again before the window loses focus, so that the inactive cell does not show the
        // disabled look.
        b->setEnabled(true);
        OtherWindow other;
        row.cells.push_back({"inactive", grabOf(b)});
    }
    return row;
}

// The same course as for the image buttons, without a toggled look and with an icon cell at the
// end.
Row roundRectRow() {
    Row row{"RoundRectButton", {}};
    Host host(QSize(160, 60));
    auto* b = new RoundRectButton(&host.window);
    b->setText("Open");
    b->cell()->setFrameWidth(1, 3, colorWithHtml("9AA3AF"));
    b->setGeometry(10, 10, 110, 26);
    b->show();
    const QPoint outside(150, 55);
    QTest::mouseMove(&host.window, outside);
    row.cells.push_back({"normal", grabOf(b)});
    QTest::mouseMove(b, b->rect().center());
    row.cells.push_back({"hover", grabOf(b)});
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    row.cells.push_back({"pressed", grabOf(b)});
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QTest::mouseMove(&host.window, outside);
    b->setEnabled(false);
    row.cells.push_back({"disabled", grabOf(b)});
    b->setEnabled(true);
    OtherWindow other;
    row.cells.push_back({"inactive", grabOf(b)});
    // The other window still exists at this point, so the host has to be made active again or the
    // icon cell would show the inactive look.
    host.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&host.window))
        std::fprintf(stderr, "window did not become active\n");
    // Set last, because from here on the button keeps its icon and the earlier cells are meant to
    // show text alone.
    b->setIcon(QIcon(QPixmap::fromImage(qlr::imageNamed("Zoom"))));
    b->setIconSize(QSize(18, 18));
    b->setText("Zoom");
    row.cells.push_back({"with icon", grabOf(b)});
    return row;
}

// The key selects both pictures: "Scan" gives "ModeScan-16" for the animator and "ModeScan" for
// the button at rest.
Row animRow(const QString& key) {
    Row row{"AnimButton " + key, {}};
    Host host(QSize(140, 140));
    // Time for the animator, moved by hand. The clock holds a reference to this variable, so
    // assigning to it is enough and the frames do not depend on how fast the machine runs.
    double now = 0;
    auto* b = new AnimButton(&host.window);
    b->setGeometry(10, 10, 96, 96);
    auto* animator = new Animator;
    animator->setClock([&now] { return now; });
    // 50 frames a second makes a frame 0.02 s, the factor used in the loop below. The two have to
    // be changed together.
    animator->setFps(50);
    animator->setImageByName("Mode" + key + "-16");
    b->setAnimator(animator);
    b->setCustomButtonImageName("Mode" + key);
    b->show();
    QTest::mouseMove(&host.window, QPoint(130, 130));
    row.cells.push_back({"off", grabOf(b)});
    // The mouse events go to the inner image widget and not to the button around it. (48, 48) is
    // the middle of the 96 x 96 button.
    QTest::mouseMove(b->customButtonImage(), QPoint(48, 48));
    row.cells.push_back({"off, hover", grabOf(b)});
    QTest::mousePress(b->customButtonImage(), Qt::LeftButton, {}, QPoint(48, 48));
    row.cells.push_back({"pressed", grabOf(b)});
    QTest::mouseRelease(b->customButtonImage(), Qt::LeftButton, {}, QPoint(48, 48));
    animator->animate(); // the run's first tick, at time 0
    // Time is set first and the tick given after it, so frame 5 is grabbed at 0.1 s.
    for (int frame : {2, 5, 8, 11}) {
        now = frame * 0.02;
        animator->animate();
        row.cells.push_back({QString("on, frame %1").arg(frame), grabOf(b)});
    }
    // One second is 50 frames, far beyond the last one grabbed above, so the cell shows the state
    // after the run.
    now = 1;
    animator->animate();
    row.cells.push_back({"on", grabOf(b)});
    b->customButtonImage()->setEnabled(false);
    // Going back to off needs two ticks as well: the one at 2 s begins the run and the one at 3 s
    // is late enough to finish it.
    b->setState(0);
    now = 2;
    animator->animate();
    now = 3;
    animator->animate();
    row.cells.push_back({"off, disabled", grabOf(b)});
    return row;
}

Row staticTextRow() {
    Row row{"mfpStaticTextButton", {}};
    Host host(QSize(140, 60));
    auto* b = new mfpStaticTextButton(&host.window);
    b->setGeometry(10, 10, 88, 26);
    b->mSetImageSig("PageButton");
    // The first three titles share one attribute set, so any difference between those cells comes
    // from the button image; only the fourth title is grey.
    mfpTitleAttribs plain = mfpStaticTextButton::mMakeFontAttrib(12, false, colorWithHtml("3C3C3C"));
    mfpTitleAttribs dim = mfpStaticTextButton::mMakeFontAttrib(12, false, colorWithHtml("A7ADB6"));
    b->mSetTitle("Preview", plain, plain, plain, dim);
    b->mSetAlignCenter();
    b->show();
    const QPoint outside(130, 55);
    QTest::mouseMove(&host.window, outside);
    row.cells.push_back({"normal", grabOf(b)});
    QTest::mouseMove(b, b->rect().center());
    row.cells.push_back({"hover", grabOf(b)});
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    row.cells.push_back({"pressed", grabOf(b)});
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QTest::mouseMove(&host.window, outside);
    // Toggle mode comes after the pressed cell, so the first three cells show the plain push
    // button.
    b->mSetToggleMode(true, "PageButton_Pushed");
    b->mSetButtonTogglePushed(true);
    row.cells.push_back({"toggle on", grabOf(b)});
    // Both the toggle and, further down, the disabled state are undone before the next grab, so
    // that each cell shows a single change.
    b->mSetButtonTogglePushed(false);
    b->mSetEnabledLL(false);
    row.cells.push_back({"disabled", grabOf(b)});
    b->mSetEnabledLL(true);
    OtherWindow other;
    row.cells.push_back({"inactive", grabOf(b)});
    return row;
}

// Grabs the normal, hover and pressed looks only, though an image name for the dimmed look is set
// too.
Row imageViewRow() {
    Row row{"mfpImageViewButton", {}};
    Host host(QSize(80, 60));
    auto* b = new mfpImageViewButton(&host.window);
    b->setGeometry(10, 10, 26, 26);
    b->mSetImage("Zoom", "Zoom_Pushed", "Zoom_Hilited", "Zoom_Dimmed");
    b->showImageNamed("Zoom");
    b->show();
    QTest::mouseMove(&host.window, QPoint(70, 55));
    row.cells.push_back({"normal", grabOf(b)});
    // The middle of the 26 x 26 button.
    QTest::mouseMove(b, QPoint(13, 13));
    row.cells.push_back({"hover", grabOf(b)});
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(13, 13));
    row.cells.push_back({"pressed", grabOf(b)});
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(13, 13));
    return row;
}

// Here the size of the surrounding box is what changes, not the mouse: the same button is grabbed
// in a wide and in a narrow box.
Row multiImageRow() {
    Row row{"MFPMultiImageTextButton", {}};
    Host host(QSize(240, 80));
    auto* box = new MFPSubRightBox(&host.window);
    box->setGeometry(0, 0, 200, 60);
    auto* b = new MFPMultiImageTextButton(box);
    b->move(10, 10);
    b->mSetImageSig("PageButton");
    mfpTitleAttribs plain = mfpStaticTextButton::mMakeFontAttrib(12, false, colorWithHtml("3C3C3C"));
    b->mSetTitle("Zoom", plain, plain, plain, plain);
    b->mSetAlignCenter();
    b->resize(88, 26);
    box->show();
    // The limit of 150 lies between the two box widths, 200 and 120, so the cells fall on either
    // side of it. Keep it between them if a width changes.
    b->setMultiImage("Zoom", 150);
    box->resize(200, 60);
    settle();
    row.cells.push_back({"wide sub-view", grabOf(b)});
    box->resize(120, 60);
    row.cells.push_back({"narrow sub-view", grabOf(b)});
    return row;
}

// No mouse events here. The two panels are grabbed as a whole, and the controls placed in them get
// no cells of their own.
Row panelsRow() {
    Row row{"older panels and controls", {}};
    Host host(QSize(460, 120));
    auto* mode = new mfpModeParentView(&host.window);
    mode->setGeometry(10, 10, 210, 100);
    auto* button = new mfpButton("Start", mode);
    button->setGeometry(10, 10, 90, 28);
    auto* popup = new mfpPopUpButton(mode);
    popup->addItemWithTitle("Colour", 1);
    popup->addItemWithTitle("Gray", 2);
    // Selects by tag and not by position, so tag 2 gives "Gray".
    popup->selectItemWithTag(2);
    popup->setGeometry(108, 10, 92, 28);
    auto* field = new mfpTextField(mode);
    field->setText("Scan 001");
    field->setGeometry(10, 48, 190, 24);
    auto* slider = new mfpSlider(mode);
    slider->setGeometry(10, 76, 190, 20);
    auto* guidance = new mfpGuidanceView(&host.window);
    guidance->setGeometry(230, 10, 220, 100);
    auto* picture = new mfpSimpleImageView(guidance);
    picture->setImage(qlr::imageNamed("ModeBrowse"));
    picture->setGeometry(10, 10, 80, 80);
    auto* guide = new mfpGuideView(guidance);
    guide->setImage(qlr::imageNamed("Zoom"));
    // Positions are relative to the panel. A height of 26 from 37 puts the middle at 50, level
    // with the 80-high picture that starts at 10.
    guide->setGeometry(100, 37, 26, 26);
    host.window.show();
    settle();
    row.cells.push_back({"mfpModeParentView", grabOf(mode)});
    row.cells.push_back({"mfpGuidanceView", grabOf(guidance)});
    return row;
}

// Works in two passes: the first adds up the size of the sheet, the second draws. Both step x and
// y by the same amounts, so a change of spacing must be made in both or the drawing runs off the
// sheet.
QImage compose(const std::vector<Row>& rows, qreal ratio) {
    const int pad = 12, labelH = 16, titleH = 22;
    int width = 0, height = pad;
    for (const Row& row : rows) {
        int x = pad, h = 0;
        for (const Cell& c : row.cells) {
            // Logical size: a 96 x 24 button grabbed at ratio 2 still counts as 96 x 24 and not as
            // 192 x 48.
            const QSizeF s = c.picture.deviceIndependentSize();
            // Cells are at least 90 wide to leave room for the caption, so a 26-wide button still
            // advances x by 102.
            x += std::max(int(s.width()), 90) + pad;
            h = std::max(h, int(s.height()));
        }
        width = std::max(width, x);
        // The tallest cell sets the height of the row. With cells 24 high it is 22 + 24 + 16 + 12
        // = 74.
        height += titleH + h + labelH + pad;
    }
    // Allocated in device pixels. The ratio is set before the painter is opened, so that the
    // drawing below can use logical units.
    QImage sheet(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so the fill has to come before any drawing.
    sheet.fill(QApplication::palette().color(QPalette::Window));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    int y = pad;
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const Row& row : rows) {
        p.setFont(bold);
        p.setPen(colorWithHtml("3C3C3C"));
        p.drawText(QPointF(pad, y + 14), row.title);
        y += titleH;
        int x = pad, h = 0;
        p.setFont(QApplication::font());
        for (const Cell& c : row.cells) {
            const QSizeF s = c.picture.deviceIndependentSize();
            p.drawPixmap(QPointF(x, y), c.picture);
            h = std::max(h, int(s.height()));
            x += std::max(int(s.width()), 90) + pad;
        }
        // The captions take a second run over the cells, because their common baseline depends on
        // the tallest picture, which is known only now.
        x = pad;
        p.setPen(colorWithHtml("6B7684"));
        QFont small = QApplication::font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        p.setFont(small);
        for (const Cell& c : row.cells) {
            const QSizeF s = c.picture.deviceIndependentSize();
            p.drawText(QPointF(x, y + h + 12), c.label);
            x += std::max(int(s.width()), 90) + pad;
        }
        y += h + labelH + pad;
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, as the platform is chosen there. A value already in the
    // environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication has removed its own options from argv, so argv[1] is the output
    // path even when Qt options come first.
    if (argc < 2) {
        std::fprintf(stderr, "usage: uikit_sheet <out.png>\n");
        return 2;
    }
    std::vector<Row> rows;
    rows.push_back(imageButtonRow("ImageCustomButton \"Button\" 96 wide", "Button", QSize(96, 24), "Scan"));
    rows.push_back(imageButtonRow("ImageCustomButton \"Button\" 41 wide", "Button", QSize(41, 24), "OK"));
    rows.push_back(imageButtonRow("ImageCustomButton \"Zoom\"", "Zoom", QSize(26, 26), QString()));
    rows.push_back(roundRectRow());
    for (const char* key : {"Scan", "Browse", "OneClick"})
        rows.push_back(animRow(key));
    rows.push_back(staticTextRow());
    rows.push_back(imageViewRow());
    rows.push_back(multiImageRow());
    rows.push_back(panelsRow());
    // The same ratio as the grabs, so pictures are copied pixel for pixel instead of being scaled.
    const QImage sheet = compose(rows, app.devicePixelRatio());
    // Qt takes the format from the file name extension, so a name without a known one fails here
    // and the program returns 1.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    // The size printed is in device pixels, so at ratio 2 it is twice the logical layout.
    std::printf("wrote %s (%dx%d)\n", argv[1], sheet.width(), sheet.height());
    return 0;
}
