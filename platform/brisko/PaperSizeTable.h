#pragma once

#include <QSizeF>

#include <optional>

namespace qlr::brisko {

// The paper sizes behind the application's size codes, portrait, in millimetres. Codes 0 (automatic),
// 1 (whole scan area) and 25 (feeder size detection) mean the device's whole area; 24 is the custom
// rectangle; codes without an entry are not sizes this layer knows.
class PaperSizeTable {
public:
    static constexpr int kSizeAuto = 0;
    static constexpr int kSizeWholeArea = 1;
    static constexpr int kSizeCustom = 24;
    static constexpr int kSizeFeederDetect = 25;

    static bool isWholeArea(int code);
    static std::optional<QSizeF> sizeMM(int code); // nullopt for whole-area, custom and unknown codes
    static bool isKnown(int code);
};

} // namespace qlr::brisko
