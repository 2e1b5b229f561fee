#pragma once

#include "CZQ.h"
#include "CZQParam.h"

// Target size for short side s of a w x h picture (long side rounded to nearest).
void ZQ_ShortSideSize(int s, int w, int h, int& width, int& height);

// Copies the caller's picture into the handle's working image (shrunk to the handle's maximum short
// side when that is smaller than the picture's), makes the analysis images, records the sizes of the
// position mapping and fills the cached stage images. Throws CZQException (3 without engine state or
// working set, 3 for an empty picture, 2 out of memory).
template <typename Kind> void ZQ_SetImageMain(Kind* src, CZQ* engine, CZQParam* param);

// Makes the four analysis images from the caller's picture (called by ZQ_SetImageMain).
template <typename Kind> void CZQ_MakeSencingImage(Kind* src, CZQ* engine, CZQParam* param);
