/*
 * Decides whether a paper size may be scanned at a resolution, and builds the titles that show
 * sizes and resolutions. firstStage() gives a first verdict from the size code, the dpi and the
 * feeder direction; the feeder-and-detect rule may still admit a size it turned down. A title goes
 * from a code to a message key and then to localized text, except for code 24, whose text is put
 * together from its sides. The functions share no changing state, so they can be called in any
 * order.
 */
#include "mfpUtilScanSize.h"

#include "MessageTable.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int kPixelLimit = 4096;

// The range check comes first because a shift by a negative count or by 32 or more is undefined.
// Code 9 moves a set bit to the bottom and counts as large; code 10 finds a clear one.
bool isLarge(int code) {
    return code >= 0 && code < 32 && ((0x93A43u >> code) & 1u) != 0;
}
bool isWideGroup(int code) {
    return code >= 20 && code <= 23;
}

// Long side in inches of the sizes the feeder-direction rule knows; 0 for the others.
double longSideInches(int code) {
    switch (code) {
    case 9:
        return 11.65;
    case 10:
        return 8.26;
    case 12:
        return 10.12;
    case 13:
        return 11.0;
    case 16:
        return 14.0;
    default:
        return 0.0;
    }
}

// 1: selectable, 0: refused, -1: too large for the first stage.
int firstStage(int code, int dpi, int feederDirection) {
    // Checked ahead of the feeder branch: longSideInches() has no length for codes 20 to 23, so
    // that branch would accept them.
    if (dpi >= 300 && isWideGroup(code))
        return -1;
    if (feederDirection == 1) {
        const double inches = longSideInches(code);
        // 0 means no length is known, and such a size passes. The others are measured: code 16 at
        // 300 dpi needs 14.0 * 300 = 4200 pixels and is turned down, while code 9 needs 3495 and
        // passes.
        if (inches == 0.0)
            return 1;
        return inches * dpi <= kPixelLimit ? 1 : -1;
    }
    return (dpi < 600 || code >= 20 || !isLarge(code)) ? 1 : -1;
}

} // namespace

namespace qlr {
QString scanSizeTitleKey(int sizeCode) {
    switch (sizeCode) {
    case 0:
        return QStringLiteral("IDS_READ1_MSG_26");
    case 1:
        return QStringLiteral("IDS_READ1_MSG_25");
    case 2:
        return QStringLiteral("IDS_READ1_MSG_9");
    case 3:
        return QStringLiteral("IDS_READ1_MSG_10");
    case 4:
        return QStringLiteral("IDS_READ1_MSG_11");
    case 5:
        return QStringLiteral("IDS_READ1_MSG_14");
    case 6:
        return QStringLiteral("IDS_READ1_MSG_15");
    case 7:
        return QStringLiteral("IDS_READ1_MSG_12");
    case 8:
        return QStringLiteral("IDS_READ1_MSG_13");
    case 9:
        return QStringLiteral("IDS_READ1_MSG_16");
    case 10:
        return QStringLiteral("IDS_READ1_MSG_17");
    case 11:
        return QStringLiteral("IDS_READ1_MSG_18");
    case 12:
        return QStringLiteral("IDS_READ1_MSG_19");
    case 13:
        return QStringLiteral("IDS_READ1_MSG_20");
    case 14:
        return QStringLiteral("IDS_READ1_MSG_21");
    case 15:
        return QStringLiteral("IDS_READ1_MSG_22");
    case 16:
        return QStringLiteral("IDS_READ1_MSG_23");
    case 19:
        return QStringLiteral("IDS_READ1_MSG_24");
    case 20:
        return QStringLiteral("IDS_READ1_MSG_272");
    case 21:
        return QStringLiteral("IDS_READ1_MSG_271");
    case 22:
        return QStringLiteral("IDS_READ1_MSG_274");
    case 23:
        return QStringLiteral("IDS_READ1_MSG_273");
    case 27:
        return QStringLiteral("IDS_READ3_MSG_1");
    default:
        return {};
    }
}
QString scanSizeSideText(int16_t tenthsOfMm, bool inch) {
    if (inch) {
        // 2100 tenths become 826.77 and round to 827, shown as 8.27. The 0.001 added next keeps a
        // quotient stored slightly too low from losing its last digit when the formatter
        // truncates.
        const float hundredths = static_cast<float>(mFToI(static_cast<float>(tenthsOfMm) / 2.54f));
        return mfp_Util_FloatValue2StringForScanSize(hundredths / 100.0f + 0.001f, 1);
    }
    return mfp_Util_FloatValue2StringForScanSize(static_cast<float>(tenthsOfMm) / 10.0f + 0.01f, 0);
}
} // namespace qlr

bool mfp_Util_AvailableToSelectPictWithScan(int sizeCode, int dpi) {
    if (dpi >= 300 && isWideGroup(sizeCode))
        return false;
    if (dpi >= 600 && sizeCode < 20 && isLarge(sizeCode))
        return false;
    return true;
}

bool mfp_Util_AvailableToSelectPictWithSize(int sizeCode, int dpi, int feederDirection) {
    return firstStage(sizeCode, dpi, feederDirection) == 1;
}

bool mfp_Util_AvailableToSelectPictWithFeederAndDetect(int sizeCode, int dpi, int feederDirection,
                                                       uint8_t detectFlags) {
    if (firstStage(sizeCode, dpi, feederDirection) == 1)
        return true;
    // Too large for the first stage: selectable only with direction detection on and available.
    if (!mfp_Util_AvailableToSelectPictWithScan(sizeCode, dpi) || isWideGroup(sizeCode))
        return false;
    // The flags matter just for feeder direction 1: in other directions, whatever firstStage()
    // turns down has already been refused above. Code 16 at 300 dpi in direction 1 passes with
    // flags 1, but not with 0 or 3.
    return detectFlags != 0 && (detectFlags & 1) != 0 && (detectFlags & 2) == 0;
}

bool mfp_Util_AvailableToSelectPictWithCustomSize(int, int32_t packedSize, int dpi, int side, int) {
    const int16_t tenths =
        side == 1 ? static_cast<int16_t>(packedSize & 0xFFFF) : static_cast<int16_t>(packedSize >> 16);
    // Whole inches, rounded up: 254 tenths of a millimetre to the inch.
    const int t = tenths;
    // 2100 tenths give 2353 / 254 = 9 inches, so 300 dpi needs 2700 pixels and passes, while 600
    // dpi needs 5400 and fails. Zero and negative sides skip the rounding up and pass at a
    // positive dpi.
    const int inches = t > 0 ? (t + 253) / 254 : t / 254;
    return static_cast<long long>(inches) * dpi <= kPixelLimit;
}

QString mfp_Util_MakeScanSizeTitle(int sizeCode, const qlr::CustomRect& custom, bool inch) {
    if (sizeCode == 24)
        return mfp_Util_MakeCustomScanSizeTitle(custom, inch);
    return qlr::messageText(qlr::scanSizeTitleKey(sizeCode));
}

QString mfp_Util_MakeCustomScanSizeTitle(const qlr::CustomRect& custom, bool inch) {
    const QString unit = qtTrId(inch ? "IDS_SIZE1_MSG_6" : "IDS_SIZE1_MSG_5");
    QString format = qtTrId("IDS_READ1_MSG_44");
    // The three values go in with one call, so an inserted text is not itself searched for
    // placeholders. A message without %3 is used as it stands.
    const QString size = format.contains(QLatin1String("%3"))
                             ? format.arg(qlr::scanSizeSideText(custom.right, inch),
                                          qlr::scanSizeSideText(custom.bottom, inch), unit)
                             : format;
    return qtTrId("IDS_READ1_MSG_27") + size;
}

QString mfp_Util_FloatValue2StringForScanSize(float value, int mode) {
    const int whole = static_cast<int>(value);
    QString text = QString::number(whole) + QLatin1Char('.');
    const float fraction = value - static_cast<float>(whole);
    if (mode == 1) {
        // Cuts instead of rounding: a fraction of .271 gives 27. A single digit needs the leading
        // zero, or 11.05 would read 11.5.
        const int r = static_cast<int>(fraction * 100.0f);
        if (r <= 9)
            text += QLatin1Char('0');
        text += QString::number(r);
    } else {
        text += QString::number(static_cast<int>(fraction * 10.0f));
    }
    return text;
}

int mFToI(float value) {
    return static_cast<int>(std::lround(value));
}

QString mfp_Util_MakeResolutionTitle(int dpi) {
    const QString format = qtTrId("IDS_ADF1_MSG_16");
    return format.contains(QLatin1String("%1")) ? format.arg(dpi) : format;
}

bool mfp_Util_IsContainsItemInBuffer(int key, const int* items, int count) {
    if (!items || count <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        if (items[i] == key)
            return true;
    }
    return false;
}
