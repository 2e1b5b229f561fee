#pragma once

#include "InwellTypes.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace qlr {

// The pixel rectangle that a trim ratio selects in a picture of the given size; the whole picture
// for a ratio that is empty or out of order. Fractions are clamped to 0 … 1.
QRect trimRectForRatio(const QSize& size, const TrimRatio& ratio);

// Quarter turns taken into 0 … 3 (clockwise; -1 is three turns).
int normalizedQuarterTurns(int quarterTurns);

// The picture trimmed (fractions of the unturned picture), then turned by quarter turns clockwise,
// then mirrored left-right and top-bottom. Resolution follows the turn.
QImage retouchImage(const QImage& image, const TrimRatio& ratio, int quarterTurns, bool mirrorLeftRight,
                    bool mirrorTopBottom);

} // namespace qlr
