/*
 * Checks which scan sizes may be chosen at which resolution, the texts for sizes and resolutions,
 * and when a resolution has to be reset. The size rules are plain functions of a size code, a
 * resolution and the feeder state, so tables cover them. The reset rule asks a client object for
 * its inputs and reports back through it, which is why a small client is defined here.
 */
#include "mfpUtilScanSize.h"

#include "MFP_PictCheck.h"
#include "ResetResolutionClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ScanSize, SelectableWithScan) {
    // Three behaviours show up: codes 20, 21 and 23 are refused from 300 dpi, codes 0, 16 and 19
    // from 600 dpi, and the others listed are accepted even at high values.
    struct Case {
        int code, dpi;
        bool ok;
    } cases[] = {
        {21, 300, false}, {21, 299, true},  {16, 600, false}, {16, 599, true},
        {10, 2400, true}, {0, 600, false},  {19, 600, false}, {20, 300, false},
        {23, 300, false}, {24, 4800, true}, {5, 1200, true},  {27, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " @ " << c.dpi);
        EXPECT_EQ(mfp_Util_AvailableToSelectPictWithScan(c.code, c.dpi), c.ok);
    }
}

TEST(ScanSize, FeederAndDetectionRule) {
    // In the feeder the length in pixels counts: 11 inches at 372 dpi make 4092 and fit, at 373
    // dpi they make 4103 and do not. Detection can lift that refusal, but only with bit 0 of flags
    // set and bit 1 clear, so 1 works while 2 and 3 do not. It does not help code 9 at 600 dpi or
    // code 21 at 300 dpi.
    struct Case {
        const char* name;
        int code, dpi, feeder;
        uint8_t flags;
        bool ok, firstStage;
    } cases[] = {
        {"11 in at 372 dpi fits", 13, 372, 1, 0, true, true},
        {"11 in at 373 dpi, no detection", 13, 373, 1, 0, false, false},
        {"11 in at 373 dpi, detection on", 13, 373, 1, 1, true, false},
        {"detection not available", 13, 373, 1, 3, false, false},
        {"detection bit clear", 13, 373, 1, 2, false, false},
        {"8.26 in at 600 dpi with detection", 10, 600, 1, 1, true, false},
        {"large size at 600 dpi stays refused", 9, 600, 1, 1, false, false},
        {"wide group at 300 dpi", 21, 300, 1, 1, false, false},
        {"wide group at 299 dpi", 21, 299, 1, 0, true, true},
        {"other code in the feeder", 3, 4800, 1, 0, true, true},
        {"platen, under 600 dpi", 16, 599, 0, 0, true, true},
        {"platen, large at 600 dpi", 16, 600, 0, 1, false, false},
        {"platen, not large", 10, 1200, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfp_Util_AvailableToSelectPictWithFeederAndDetect(c.code, c.dpi, c.feeder, c.flags), c.ok);
        // This function knows nothing of detection, so it gives the result of the size rule alone;
        // the two differ only where detection rescues a size.
        EXPECT_EQ(mfp_Util_AvailableToSelectPictWithSize(c.code, c.dpi, c.feeder), c.firstStage);
    }
}

TEST(ScanSize, CustomSizeWholeInches) {
    // Packs two 16-bit lengths into one value. The cast through uint16_t matters for a negative
    // low half: -100 would otherwise be sign-extended and fill the high half with ones.
    const auto packed = [](int16_t low, int16_t high) {
        return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                                    static_cast<uint16_t>(low));
    };
    // Lengths are rounded up to whole inches. 2540 is exactly 10, so 409 dpi gives 4090 and fits
    // while 410 gives 4100 and does not; 2541 already counts as 11. Side 1 tests the low half and
    // side 2 the high half, and a negative length passes.
    struct Case {
        int16_t low, high;
        int dpi, side;
        bool ok;
    } cases[] = {
        {2540, 0, 409, 1, true},  {2540, 0, 410, 1, false}, {2541, 0, 372, 1, true},
        {2541, 0, 373, 1, false}, {0, 2540, 410, 2, false}, {0, 2540, 410, 1, true},
        {-100, 0, 4800, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << "/" << c.high << " @ " << c.dpi << " side " << c.side);
        EXPECT_EQ(mfp_Util_AvailableToSelectPictWithCustomSize(0, packed(c.low, c.high), c.dpi, c.side, 0),
                  c.ok);
    }
}

TEST(ScanSize, NumbersAndTitles) {
    // A nonzero second argument gives two decimals, zero gives one.
    EXPECT_EQ(mfp_Util_FloatValue2StringForScanSize(210.05f, 1), "210.05");
    EXPECT_EQ(mfp_Util_FloatValue2StringForScanSize(8.5f, 1), "8.50");
    EXPECT_EQ(mfp_Util_FloatValue2StringForScanSize(8.5f, 0), "8.5");
    EXPECT_EQ(mfp_Util_FloatValue2StringForScanSize(297.01f, 0), "297.0");
    // Halves round away from zero, so -2.5 becomes -3 and not -2.
    EXPECT_EQ(mFToI(-2.5f), -3);
    EXPECT_EQ(mFToI(2.5f), 3);
    EXPECT_EQ(mFToI(2.49f), 2);

    struct Case {
        int code;
        const char* key;
    } cases[] = {{0, "IDS_READ1_MSG_26"},
                 {1, "IDS_READ1_MSG_25"},
                 {4, "IDS_READ1_MSG_11"},
                 {5, "IDS_READ1_MSG_14"},
                 {7, "IDS_READ1_MSG_12"},
                 {16, "IDS_READ1_MSG_23"},
                 {19, "IDS_READ1_MSG_24"},
                 {20, "IDS_READ1_MSG_272"},
                 {21, "IDS_READ1_MSG_271"},
                 {22, "IDS_READ1_MSG_274"},
                 {23, "IDS_READ1_MSG_273"},
                 {27, "IDS_READ3_MSG_1"},
                 {17, nullptr},
                 {18, nullptr},
                 {25, nullptr},
                 {26, nullptr},
                 {-1, nullptr},
                 {99, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Without a message table the title is the key itself.
        const QString title = mfp_Util_MakeScanSizeTitle(c.code, {}, false);
        if (c.key)
            EXPECT_EQ(title, QString::fromLatin1(c.key));
        else
            EXPECT_TRUE(title.isNull());
    }
    EXPECT_EQ(mfp_Util_MakeResolutionTitle(300), "IDS_ADF1_MSG_16");
    // Lengths are in tenths of a millimetre, so inches are the value divided by 254: 2970 gives
    // 11.69, and 1 gives 0.004, shown as 0.00.
    struct Side {
        int16_t tenths;
        bool inch;
        const char* text;
    } sides[] = {{2970, false, "297.0"}, {2100, false, "210.0"}, {2970, true, "11.69"}, {2159, true, "8.50"},
                 {2794, true, "11.00"},  {5, false, "0.5"},      {1, true, "0.00"}};
    for (const Side& s : sides) {
        SCOPED_TRACE(testing::Message() << s.tenths << (s.inch ? " in" : " mm"));
        EXPECT_EQ(qlr::scanSizeSideText(s.tenths, s.inch), QString::fromLatin1(s.text));
    }
    EXPECT_TRUE(mfp_Util_MakeScanSizeTitle(24, {0, 0, 2970, 2100}, false).startsWith("IDS_READ1_MSG_27"));
}

TEST(ScanSize, ContainsItem) {
    const int items[] = {3, 5, 7};
    EXPECT_TRUE(mfp_Util_IsContainsItemInBuffer(5, items, 3));
    // The count sets the limit, not the array: 7 is the third item and lies outside a count of 2.
    EXPECT_FALSE(mfp_Util_IsContainsItemInBuffer(7, items, 2));
    EXPECT_FALSE(mfp_Util_IsContainsItemInBuffer(3, items, 0));
    EXPECT_FALSE(mfp_Util_IsContainsItemInBuffer(3, nullptr, 3));
}

// Answers each question with a fixed value and keeps the decision it is given.
class Client : public ResetResolutionClient {
public:
    Client(int sheet, int size, int feeder, int detect, bool oneClick)
        : sheet_(sheet), size_(size), feeder_(feeder), detect_(detect), oneClick_(oneClick) {}
    int getSheetTypeForResetRes() override { return sheet_; }
    int getSheetSizeForResetRes() override { return size_; }
    int getFeederTypeForResetRes() override { return feeder_; }
    int getDetectFlagForResetRes() override { return detect_; }
    bool isOneClickEvent() override { return oneClick_; }
    bool selectNewResolution(bool reset) override {
        answer = reset;
        return true;
    }
    // Stays empty until selectNewResolution is called, so a missing call differs from the answer
    // false.
    std::optional<bool> answer;

private:
    int sheet_, size_, feeder_, detect_;
    bool oneClick_;
};

TEST(PictCheck, ResetOfTheResolution) {
    // Size 21 asks for a reset unless the sheet is film. Sheet 2 is film in any case, 3 and 4 only
    // for a one-click event. Code 16 asks for it only in the feeder with detection off.
    struct Case {
        const char* name;
        int sheet, size, feeder, detect;
        bool oneClick, reset;
    } cases[] = {
        {"wide size on a document", 0, 21, 0, 0, false, true},
        {"wide size on film", 2, 21, 0, 0, false, false},
        {"sheet 3 is film only for one-click", 3, 21, 0, 0, false, true},
        {"one-click film 3", 3, 21, 0, 0, true, false},
        {"one-click film 4", 4, 22, 0, 0, true, false},
        {"code 16 in the feeder without detection", 0, 16, 1, 0, false, true},
        {"code 16 in the feeder with detection", 0, 16, 1, 1, false, false},
        {"code 16 on the platen", 0, 16, 0, 0, false, false},
        {"ordinary size", 0, 5, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client(c.sheet, c.size, c.feeder, c.detect, c.oneClick);
        MFP_PictCheck::resetDefaultResolution(&client);
        // An answer is due even when nothing has to be reset, and it must exist before the next
        // line reads it.
        ASSERT_TRUE(client.answer.has_value());
        EXPECT_EQ(*client.answer, c.reset);
    }
    // A null client has to be tolerated; returning without a crash is the whole check.
    MFP_PictCheck::resetDefaultResolution(nullptr);
}

} // namespace
