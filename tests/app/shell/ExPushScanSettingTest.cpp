/*
 * Tests the decoder that turns the bytes of a push-scan record into the program's setting values.
 * A test fills a PushScanSettings record, passes it to initPushScanSetting and reads the values
 * from the shared object that comes back. That object outlives a single call, so each test makes a
 * ShellState first; the last test relies on starting without one.
 */
#include "ExPushScanSetting.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Ties one setting to its place in the record, its getter and its expected decoding. A stored
// value of -1 means that the code is unknown.
struct Row {
    const char* name;
    int byte; // record byte of the setting
    std::function<int(const ExPushScanSetting&)> get;
    std::vector<std::pair<int, int>> codes; // code → stored value
};

TEST(ExPushScanSetting, DecodesEveryByteByItsTable) {
    qlr::test::ShellState state;
    // Used by settings with two choices: codes 1 and 2 become 0 and 1. The codes 0, 3 and 255 test
    // just below the range, just above it and the top of a byte.
    const std::vector<std::pair<int, int>> twoWay = {{0, -1}, {1, 0}, {2, 1}, {3, -1}, {255, -1}};
    const Row rows[] = {
        {"scan event", 5, &ExPushScanSetting::getScanEvent, {{0, -1}, {1, 0}, {2, 2}, {3, -1}}},
        {"sheet type",
         6,
         &ExPushScanSetting::getSheetType,
         {{0, -1}, {1, 0}, {2, 1}, {3, 7}, {4, 2}, {5, -1}}},
        {"colour", 7, &ExPushScanSetting::getColor, twoWay},
        {"scan type", 8, &ExPushScanSetting::getScanType, twoWay},
        {"duplex", 9, &ExPushScanSetting::getAutoDuplex, twoWay},
        {"size",
         10,
         &ExPushScanSetting::getScanSize,
         {{0, -1},
          {1, 9},
          {2, 13},
          {3, 16},
          {4, 3},
          {5, 5},
          {6, 7},
          {7, 14},
          {8, 14},
          {9, 17},
          {10, 26},
          {11, 1},
          {12, 0},
          {13, -1}}},
        {"save type",
         11,
         &ExPushScanSetting::getSaveType,
         {{0, -1}, {1, 0}, {2, 1}, {3, 3}, {4, 3}, {5, -1}}},
        {"resolution",
         12,
         &ExPushScanSetting::getScanResolution,
         {{0, 300},
          {1, 75},
          {2, 150},
          {3, 300},
          {4, 600},
          {5, 1200},
          {6, 2400},
          {7, 4800},
          {8, 400},
          {9, 300}}},
        {"prevent", 13, &ExPushScanSetting::getScanPrevent, twoWay},
        {"moire", 14, &ExPushScanSetting::getScanMoire, twoWay},
        {"sharpness", 15, &ExPushScanSetting::getScanSharpness, twoWay},
        {"feeder", 16, &ExPushScanSetting::getADFFeeder, twoWay},
        {"bind", 17, &ExPushScanSetting::getADFBind, twoWay},
        {"reject runs the other way",
         18,
         &ExPushScanSetting::getADFReject,
         {{0, -1}, {1, 1}, {2, 0}, {3, -1}}},
    };
    for (const Row& row : rows) {
        for (const auto& [code, value] : row.codes) {
            SCOPED_TRACE(testing::Message() << row.name << " code " << code);
            // Zeroed anew for each code, so only the byte under test carries a value.
            PushScanSettings record{};
            record.bytes()[row.byte] = static_cast<uint8_t>(code);
            const ExPushScanSetting* s = ExPushScanSetting::initPushScanSetting(&record);
            // The decoder is one shared object that is filled again for each record, so values
            // must be read before the next call.
            ASSERT_EQ(s, ExPushScanSetting::getSharedObject());
            EXPECT_EQ(row.get(*s), value);
        }
    }
}

// Codes 3 and 4 both store save type 3, and only the compress flag tells them apart.
TEST(ExPushScanSetting, SaveTypeFourAsksForCompressedPdf) {
    qlr::test::ShellState state;
    struct Case {
        int code, saveType, compress;
    } cases[] = {{1, 0, 0}, {3, 3, 0}, {4, 3, 1}, {9, -1, 0}};
    // Code 9 comes after 4 on the same shared object, so its expected 0 also shows that the flag
    // does not survive from the previous record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PushScanSettings record{};
        record.saveType = static_cast<uint8_t>(c.code);
        const ExPushScanSetting* s = ExPushScanSetting::initPushScanSetting(&record);
        EXPECT_EQ(s->getSaveType(), c.saveType);
        EXPECT_EQ(s->getPDFCompress(), c.compress);
    }
}

TEST(ExPushScanSetting, AllZeroRecordDecodesToUnknownExceptResolution) {
    qlr::test::ShellState state;
    PushScanSettings record{};
    const ExPushScanSetting* s = ExPushScanSetting::initPushScanSetting(&record);
    for (int v : {s->getScanEvent(), s->getSheetType(), s->getColor(), s->getScanType(), s->getAutoDuplex(),
                  s->getScanSize(), s->getSaveType(), s->getScanPrevent(), s->getScanMoire(),
                  s->getScanSharpness(), s->getADFFeeder(), s->getADFBind(), s->getADFReject()})
        EXPECT_EQ(v, -1);
    // Resolution has no unknown value: code 0 falls back to 300, as code 9 does in the table
    // above.
    EXPECT_EQ(s->getScanResolution(), 300);
    EXPECT_EQ(s->getPDFCompress(), 0);
}

TEST(ExPushScanSetting, FilmTypeChangesOnlyForFilms) {
    qlr::test::ShellState state;
    PushScanSettings record{};
    record.sheetType = 4; // film
    ExPushScanSetting* s = ExPushScanSetting::initPushScanSetting(&record);
    // The stored type becomes 2 plus the film type, so 0, 1 and 2 give 2, 3 and 4. The later calls
    // start from 3 and 4, which must still count as film.
    s->setFilmType(0);
    EXPECT_EQ(s->getSheetType(), 2);
    s->setFilmType(1);
    EXPECT_EQ(s->getSheetType(), 3);
    s->setFilmType(2);
    EXPECT_EQ(s->getSheetType(), 4);
    // Out of range, so the type set by the previous call stays.
    s->setFilmType(7);
    EXPECT_EQ(s->getSheetType(), 4);
}

TEST(ExPushScanSetting, NoSharedObjectBeforeARecordArrives) {
    qlr::test::ShellState state;
    EXPECT_EQ(ExPushScanSetting::getSharedObject(), nullptr);
}

} // namespace
