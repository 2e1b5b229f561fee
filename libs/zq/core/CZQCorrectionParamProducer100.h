#pragma once

// Reads and writes the snapshot record of the engine state. It holds no data; one lives in every
// parameter state.
class CZQCorrectionParamProducer100 {
public:
    CZQCorrectionParamProducer100() = default;
    virtual ~CZQCorrectionParamProducer100() = default;
};
