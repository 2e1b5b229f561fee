/*
 * Works out from the raw setter values what a scan needs: colour, area in millimetres and turns
 * per page. Nothing is changed here.
 */
#include "ScanSettings.h"

#include "PaperSizeTable.h"

namespace qlr::brisko {

ColourKind colourOfManuscript(int scanType, int manuscriptType) {
    if (scanType == 2) {
        // Film: 1 and 2 are the monochrome films, the others colour.
        return manuscriptType == 1 || manuscriptType == 2 ? ColourKind::Grey : ColourKind::Colour;
    }
    switch (manuscriptType) {
    case 2: // black-and-white document
    case 3: // black-and-white photo
    case 5: // text
    case 7: // black-and-white, both sides
    case 8: // text, both sides
        return ColourKind::Grey;
    default:
        return ColourKind::Colour;
    }
}

ColourKind ScanSettings::colour() const {
    if (colourFromManuscript)
        return colourOfManuscript(scanType, manuscriptType);
    switch (colorMode) {
    case 0:
        return ColourKind::Grey;
    case 2:
        return ColourKind::BlackAndWhite;
    default:
        return ColourKind::Colour;
    }
}

std::optional<QRectF> ScanSettings::areaMM() const {
    if (sizeCode == PaperSizeTable::kSizeCustom) {
        // A custom rectangle with a positive extent wins. Otherwise tenths are converted: right
        // 2100 and bottom 2970, from 0, give 210 by 297 mm.
        if (customRectMM && customRectMM->width() > 0 && customRectMM->height() > 0)
            return customRectMM;
        if (sizeRect && sizeRect->right > sizeRect->left && sizeRect->bottom > sizeRect->top)
            return QRectF(QPointF(sizeRect->left / 10.0, sizeRect->top / 10.0),
                          QPointF(sizeRect->right / 10.0, sizeRect->bottom / 10.0));
        return std::nullopt;
    }
    if (auto size = PaperSizeTable::sizeMM(sizeCode))
        return QRectF(QPointF(0, 0), *size);
    return std::nullopt;
}

int ScanSettings::turnsForPage(int index, bool deviceDuplex) const {
    int turns = orientation;
    // Odd indexes are back sides, as the device delivers front and back in turn.
    if (deviceDuplex && duplex && index % 2 == 1)
        turns += rotateRearImage;
    // The remainder keeps the sign in C++, so -1 needs the added 4 to become 3. Orientation 3 plus
    // 2 for the back gives 5, thus 1.
    return ((turns % 4) + 4) % 4;
}

} // namespace qlr::brisko
