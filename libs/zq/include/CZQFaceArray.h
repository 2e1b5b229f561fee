#pragma once

#include "CZQClassArray.h"
#include "CZQFacePosition.h"

// The detected faces of a picture.
class CZQFaceArray : public CZQClassArray<CZQFacePosition, 256> {
public:
    ~CZQFaceArray() override = default;
};
