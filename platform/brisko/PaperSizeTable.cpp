#include "PaperSizeTable.h"

#include <array>

namespace qlr::brisko {

namespace {

struct PaperSize {
    int code;
    double width;
    double height;
};

constexpr std::array kSizes{
    PaperSize{2, 89.0, 127.0},   // L photo
    PaperSize{3, 127.0, 178.0},  // 2L photo
    PaperSize{4, 100.0, 148.0},  // postcard
    PaperSize{5, 55.0, 91.0},    // business card
    PaperSize{6, 184.2, 266.7},  // Executive
    PaperSize{7, 101.6, 152.4},  // 4 x 6 in photo
    PaperSize{8, 89.0, 158.0},   // wide photo
    PaperSize{9, 210.0, 297.0},  // A4
    PaperSize{10, 148.0, 210.0}, // A5
    PaperSize{11, 215.9, 330.2}, // Folio
    PaperSize{12, 182.0, 257.0}, // B5 (JIS)
    PaperSize{13, 215.9, 279.4}, // Letter
    PaperSize{14, 128.0, 182.0}, // B6 (JIS)
    PaperSize{15, 105.0, 148.0}, // A6
    PaperSize{16, 215.9, 355.6}, // Legal
    PaperSize{19, 215.9, 340.0}, // Oficio
    PaperSize{20, 297.0, 420.0}, // A3 (stitched from two scans)
    PaperSize{21, 257.0, 364.0}, // B4 (JIS, stitched)
    PaperSize{22, 279.4, 431.8}, // Tabloid (stitched)
    PaperSize{23, 420.0, 297.0}, // A3 landscape (stitched)
    PaperSize{27, 120.0, 120.0}, // disc label
};

} // namespace

bool PaperSizeTable::isWholeArea(int code) {
    return code == kSizeAuto || code == kSizeWholeArea || code == kSizeFeederDetect;
}

std::optional<QSizeF> PaperSizeTable::sizeMM(int code) {
    for (const PaperSize& p : kSizes)
        if (p.code == code)
            return QSizeF(p.width, p.height);
    return std::nullopt;
}

bool PaperSizeTable::isKnown(int code) {
    return isWholeArea(code) || code == kSizeCustom || sizeMM(code).has_value();
}

} // namespace qlr::brisko
