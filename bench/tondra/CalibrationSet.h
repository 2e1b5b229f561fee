#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The pictures the recognizer's thresholds are chosen on: rendered text pages in several fonts and
// sizes, drawn illustrations, and photographs from the Plasma and GNOME wallpaper packages, each
// made at 300 dpi the way a scan would be. Half of every class is held out from the fitting.
namespace calibration {

enum class Kind { Text, Illustration, Photo };

struct Sample {
    QString name;
    Kind kind;
    bool heldOut;
    QImage image; // RGB888 at 300 dpi
};

std::vector<Sample> makeSet();
const char* kindName(Kind k);

} // namespace calibration
