#pragma once

#include <QImage>

namespace qlr {

// How two scans of one document are laid together.
struct MergeLayout {
    bool fixedTurned = false;   // the fixed picture is turned by 180 degrees first
    bool movableTurned = false; // the same for the movable picture
    bool fixedInFront = true;   // the fixed picture covers the overlap
    // Displacement of the movable picture from its place just right of the fixed one, in widths
    // (x) and heights (y, positive upward) of the fixed picture.
    float offset[2] = {0.f, 0.f};
    // Trim as fractions of the union of both pictures: top, left, bottom, right.
    float trim[4] = {0.f, 0.f, 1.f, 1.f};
};

// The merged picture at the fixed picture's scale (the movable one is drawn at its own pixel size),
// white where neither picture lies; null when it would be empty or does not fit in memory.
QImage mergeImages(const QImage& fixed, const QImage& movable, const MergeLayout& layout);

} // namespace qlr
