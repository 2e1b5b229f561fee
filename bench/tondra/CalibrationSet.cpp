/*
 * Builds the labelled pictures the recogniser is measured on. makeSet() is the way in: it draws
 * the text pages and the illustrations, then loads installed wallpapers and cuts each into four
 * prints. One seeded random generator is handed through the drawing functions in turn, so the
 * order of the calls decides what each picture shows. Each sample leaves with its class and its
 * half of the split, and pictures are RGB888 whichever way they were made. Wallpapers that cannot
 * be read are left out, so the size of the set depends on the machine.
 */
#include "CalibrationSet.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace calibration {
namespace {

constexpr int kDpi = 300;
// A4 at 300 dpi: 210 mm gives 2480 and 297 mm gives 3508. The benchmark finds its A4 pages by this
// width.
constexpr int kA4W = 2480, kA4H = 3508;

const char* kWords[] = {
    "the",     "scanner", "document", "page",     "light",   "paper",   "colour",  "reading",  "office",
    "report",  "quarter", "results",  "customer", "account", "service", "printed", "machine",  "network",
    "letter",  "invoice", "meeting",  "minutes",  "project", "summary", "figure",  "table",    "section",
    "however", "because", "through",  "between",  "several", "without", "against", "although", "whether",
    "and",     "of",      "to",       "in",       "is",      "for",     "with",    "on",       "as",
    "that",    "by",      "this",     "from",     "at",      "or",      "an",      "be",       "are",
};

// Words may repeat. The first is capitalised, and about one sentence in four ends in a comma
// instead of a full stop.
QString sentence(QRandomGenerator& rng, int words) {
    QString s;
    for (int i = 0; i < words; ++i) {
        QString w = QString::fromLatin1(kWords[rng.bounded(int(std::size(kWords)))]);
        if (i == 0)
            w[0] = w[0].toUpper();
        s += (i ? " " : "") + w;
    }
    return s + (rng.bounded(4) == 0 ? "," : ".");
}

// Layout 0 is one column on white, 1 is two columns on white, and 2 is one column in blue ink on a
// cream page.
QImage textPage(const QString& family, double points, int layout, QRandomGenerator& rng) {
    QImage page(kA4W, kA4H, QImage::Format_RGB888);
    const bool tinted = layout == 2;
    page.fill(tinted ? QColor(250, 246, 232) : Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(family);
    // Set in pixels so that the size does not depend on the resolution Qt assumes for the image:
    // 10 pt becomes 42 pixels and 12 pt becomes 50.
    font.setPixelSize(int(std::lround(points * kDpi / 72)));
    QFont heading = font;
    heading.setPixelSize(font.pixelSize() * 3 / 2);
    heading.setBold(true);
    const QColor ink = tinted ? QColor(20, 30, 90) : QColor(10, 10, 10);
    p.setPen(ink);
    const int margin = 300, columns = layout == 1 ? 2 : 1, gap = 120;
    // One column is 1880 pixels wide, two are 880 each with the gap of 120 between them.
    const int colWidth = (kA4W - 2 * margin - (columns - 1) * gap) / columns;
    for (int c = 0; c < columns; ++c) {
        int y = margin;
        const int x = margin + c * (colWidth + gap);
        // Each pass moves y down by at least one font height, so the loop ends once the bottom
        // margin is reached.
        while (y < kA4H - margin) {
            if (rng.bounded(6) == 0) {
                p.setFont(heading);
                const QRect r(x, y, colWidth, heading.pixelSize() * 2);
                p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, sentence(rng, 3 + rng.bounded(3)));
                y += r.height();
            }
            p.setFont(font);
            QString para;
            for (int s = 0, n = 3 + rng.bounded(5); s < n; ++s)
                para += sentence(rng, 6 + rng.bounded(10)) + " ";
            // Measured against a full page height to get the natural height of the paragraph. The
            // drawing rectangle is then cut at the bottom margin, so the last paragraph of a
            // column may end in mid-text.
            const QRect bounds = p.boundingRect(QRect(x, y, colWidth, kA4H), Qt::TextWordWrap, para);
            p.drawText(QRect(x, y, colWidth, std::min(bounds.height(), kA4H - margin - y)), Qt::TextWordWrap,
                       para);
            y += bounds.height() + font.pixelSize();
        }
    }
    return page;
}

// White and near-white are among the colours, so a shape can vanish into the background.
QColor flatColour(QRandomGenerator& rng) {
    static const QColor palette[] = {{230, 57, 70}, {241, 250, 238}, {168, 218, 220}, {69, 123, 157},
                                     {29, 53, 87},  {244, 162, 97},  {42, 157, 143},  {233, 196, 106},
                                     {38, 70, 83},  {231, 111, 81},  {255, 255, 255}, {40, 40, 40}};
    return palette[rng.bounded(int(std::size(palette)))];
}

// Flat colour shapes, line art and charts: what an illustration or a brochure page looks like.
QImage illustration(int style, QRandomGenerator& rng) {
    // Odd styles are A4 pages and even ones 6 x 4 inch. As the motif goes by style % 4, shapes and
    // bar charts come out small, line art and pies as A4.
    const int w = style % 2 ? kA4W : 1800, h = style % 2 ? kA4H : 1200;
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(style % 3 == 0 ? Qt::white : flatColour(rng));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (style % 4) {
    case 0: // shapes
        for (int i = 0; i < 25; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(flatColour(rng));
            // Shapes may run over the right and bottom edges, where the painter clips them.
            const QRect r(rng.bounded(w), rng.bounded(h), 100 + rng.bounded(w / 2), 100 + rng.bounded(h / 2));
            if (i % 3 == 0)
                p.drawEllipse(r);
            else if (i % 3 == 1)
                p.drawRect(r);
            else
                p.drawPolygon(QPolygon({r.topLeft(), r.topRight(), QPoint(r.center().x(), r.bottom())}));
        }
        break;
    case 1: // line art
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 60; ++i) {
            p.setPen(QPen(flatColour(rng), 4 + rng.bounded(16)));
            QPainterPath path(QPointF(rng.bounded(w), rng.bounded(h)));
            path.cubicTo(rng.bounded(w), rng.bounded(h), rng.bounded(w), rng.bounded(h), rng.bounded(w),
                         rng.bounded(h));
            p.drawPath(path);
        }
        break;
    case 2: { // bar chart with labels
        const int bars = 6 + rng.bounded(6);
        const int bw = (w - 400) / bars;
        p.setPen(QPen(Qt::black, 6));
        p.drawLine(200, h - 200, w - 200, h - 200);
        p.drawLine(200, 200, 200, h - 200);
        QFont f("DejaVu Sans");
        f.setPixelSize(60);
        p.setFont(f);
        for (int b = 0; b < bars; ++b) {
            // The chart is 1200 high here, so bars are 200 to 799 tall and the tallest still ends
            // below the top of the axis at 200.
            const int bh = 200 + rng.bounded(h - 600);
            p.setBrush(flatColour(rng));
            p.drawRect(220 + b * bw, h - 200 - bh, bw - 40, bh);
            p.drawText(220 + b * bw, h - 120, QString::number(2010 + b));
        }
        break;
    }
    default: { // pie chart and poster blocks
        QRectF pie(w * 0.1, h * 0.1, std::min(w, h) * 0.6, std::min(w, h) * 0.6);
        // drawPie counts in sixteenths of a degree, so a full circle is 5760.
        int start = 0;
        p.setPen(QPen(Qt::white, 8));
        while (start < 360 * 16) {
            // Slices span 30 to 119 degrees, and the last is cut to close the circle exactly. That
            // makes 4 to 12 slices.
            const int span = std::min(360 * 16 - start, (30 + rng.bounded(90)) * 16);
            p.setBrush(flatColour(rng));
            p.drawPie(pie, start, span);
            start += span;
        }
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            p.setBrush(flatColour(rng));
            // The blocks start at 72% of the width; on the A4 page used here the pie ends at 70%,
            // so they do not overlap.
            p.drawRoundedRect(QRectF(w * 0.72, h * (0.1 + 0.13 * i), w * 0.22, h * 0.1), 30, 30);
        }
        break;
    }
    }
    return img;
}

// A 6 × 4 inch print of a region of the photograph.
QImage photoCrop(const QImage& photo, int crop) {
    const double aspect = 1.5;
    // Crops 0, 1 and 2 take 55, 70 and 85% of the width; crop 3 is back at 55%.
    const double scale = 0.55 + 0.15 * (crop % 3);
    const int cw = int(photo.width() * scale), ch = int(cw / aspect);
    // The products modulo 100 spread the crops over the picture: 0, 37, 74 and 11% of the free
    // width, and 0, 61, 22 and 83% of the free height. In a 2560 x 1600 photograph crop 1 is 1792
    // x 1194 at (284, 247).
    const int x = (photo.width() - cw) * ((crop * 37) % 100) / 100;
    // In a very wide photograph the crop can be taller than the picture. The offset is then held
    // at 0 and the height cut to fit; the scaling still yields 1800 x 1200, slightly stretched.
    const int y = std::max(0, (photo.height() - ch) * ((crop * 61) % 100) / 100);
    return photo.copy(x, y, cw, std::min(ch, photo.height() - y))
        .scaled(6 * kDpi, 4 * kDpi, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

// Takes the first file by name, or returns an empty path if there is none; makeSet() then gets a
// null image and goes on to the next.
QString wallpaper(const QString& name) {
    const QDir dir("/usr/share/wallpapers/" + name + "/contents/images");
    const QStringList files = dir.entryList({"*.jpg", "*.png"}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : dir.filePath(files.first());
}

} // namespace

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Text:
        return "text";
    case Kind::Illustration:
        return "illustration";
    default:
        return "photo";
    }
}

std::vector<Sample> makeSet() {
    std::vector<Sample> set;
    // The fixed seed repeats the same draws on every run. An extra draw in one picture changes the
    // random pictures after it, so results from before and after such an edit are not comparable.
    QRandomGenerator rng(20261218);
    const QStringList fonts = {"DejaVu Serif",   "DejaVu Sans", "Nimbus Roman", "Nimbus Sans",
                               "Nimbus Mono PS", "URW Bookman", "C059",         "P052"};
    const double sizes[] = {8, 10, 12, 14};
    // Counts pages across fonts and sizes: layouts rotate by three while fitted and held-out
    // alternate. Page 0 is plain and fitted, page 1 has two columns and is held out.
    int n = 0;
    for (const QString& family : fonts)
        for (double pt : sizes) {
            const int layout = n % 3;
            set.push_back({QString("text %1 %2pt").arg(family).arg(pt), Kind::Text, n % 2 == 1,
                           textPage(family, pt, layout, rng)});
            ++n;
        }
    for (int i = 0; i < 24; ++i)
        set.push_back(
            {QString("illustration %1").arg(i), Kind::Illustration, i % 2 == 1, illustration(i, rng)});
    // The photographs among the wallpapers; the others are drawings. Held out by photograph, so no
    // crop of a held-out photograph is seen while fitting.
    const QStringList photos = {"BytheWater",   "ColdRipple", "ColorfulCups", "DarkestHour",
                                "EveningGlow",  "FallenLeaf", "Grey",         "Kite",
                                "OneStandsOut", "Path",       "Volna",        "summer_1am"};
    // The split goes by the place in the list, not by the number of files found, so a missing
    // wallpaper does not move the others to the other half.
    for (int i = 0; i < photos.size(); ++i) {
        const QString path = wallpaper(photos[i]);
        QImageReader reader(path);
        // The size is known before decoding, so the picture can be read straight at the reduced
        // size. One of 5120 x 2880 is fitted into the box as 2560 x 1440.
        QSize size = reader.size();
        size.scale(2560, 1600, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
        const QImage photo = reader.read();
        if (photo.isNull())
            continue;
        for (int c = 0; c < 4; ++c)
            set.push_back(
                {QString("photo %1 %2").arg(photos[i]).arg(c), Kind::Photo, i % 2 == 1, photoCrop(photo, c)});
    }
    return set;
}

} // namespace calibration
