#pragma once

#include "Hueforge.h"

namespace hueforge {

// The contents before any automatic correction: identity curve and matrix, gain 1024, zero anchors,
// no hues.
void initContents(PZCONTENTS* contents);

} // namespace hueforge
