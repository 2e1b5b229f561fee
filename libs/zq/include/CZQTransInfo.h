#pragma once

#include "CZQQuadrangle.h"

// A region cut out of a picture and scaled into a new image: corner 0 of the cut becomes the new
// origin and the edge corner 0 -> corner 1 the new x axis.
struct CZQTransInfo {
    int oldWidth = 0;
    int oldHeight = 0;
    CZQQuadrangle cut;  // in old-image coordinates
    double scale = 0.0; // new pixels per old pixel
    int newWidth = 0;
    int newHeight = 0;
};
