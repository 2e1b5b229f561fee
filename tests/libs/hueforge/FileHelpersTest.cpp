/*
 * Exercises memory handles, byte swapping, and the loading and writing of tables in a library
 * file. The fixture builds a small valid file in memory, writes it to a folder of its own and
 * hands back a VKLIBINFO that points to it. A test then opens the library, loads a table through a
 * VKRESINFO, and releases the table before the library. Damaged files start from the same good
 * bytes with one change each, so a failure points to a single cause.
 */
#include "Hueforge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Stores v with its low byte first and grows the vector with zeros when the four bytes do not fit.
// For example, put32(b, 40, 6) writes 6, 0, 0, 0 at offsets 40 to 43.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

class TableFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's folder, which TearDown deletes whole.
        folder_ = std::filesystem::temp_directory_path() /
                  ("hueforge-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // VKLIBINFO receives a raw pointer to this text, so the string has to live as long as the
        // fixture; a local string would leave that pointer dangling.
        folderText_ = folder_.string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Type word at offset 8 → directory at 16 with one row {type 8, id 3, data at 40}; 6 data bytes.
    std::vector<uint8_t> goodFile() {
        std::vector<uint8_t> b(64, 0);
        put32(b, 8, 16);
        put32(b, 16, 1);
        put32(b, 20, 8);
        b[24] = 3;
        put32(b, 28, 40);
        // The data starts with its own size word, so the six payload bytes begin at 44.
        put32(b, 40, 6);
        const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
        std::memcpy(b.data() + 44, data, 6);
        // Cuts the file right after the last payload byte, 44 + 6 = 50. The "size past the end"
        // case depends on this: a size of 7 then reaches one byte too far.
        b.resize(50);
        return b;
    }
    VKLIBINFO lib(const std::vector<uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before a caller opens it.
        std::ofstream(folder_ / "VKEZT001.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        VKLIBINFO l{};
        std::strcpy(l.fileName, "VKEZT001.DAT");
        l.folderPath = folderText_.c_str();
        return l;
    }
    std::filesystem::path folder_;
    std::string folderText_;
};

} // namespace

TEST(MemoryHandle, EmptyMeansAllZero) {
    // Both pointers are null here, yet the remaining 2 is enough for the handle to count as not
    // empty.
    tagPTRHDL ph{nullptr, nullptr, 2};
    EXPECT_EQ(MyNullPHCheck(&ph), 0);
    ph = NULLPH;
    EXPECT_EQ(MyNullPHCheck(&ph), 1);
    ASSERT_EQ(MyNewPH(16, &ph), 0);
    auto* p = static_cast<uint8_t*>(MyLockPH(&ph));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[15], 0);
    MyDisposePH(&ph);
    EXPECT_EQ(MyNullPHCheck(&ph), 1);

    void* master = MyNewMasterWorkPtr(64);
    ASSERT_NE(master, nullptr);
    tagPTRHDL self;
    // A master block begins with a copy of its own handle, whose address is the block itself. That
    // is how it can be disposed of from the bare pointer.
    std::memcpy(&self, master, sizeof self);
    EXPECT_EQ(self.address, master);
    MyDisposeMasterWorkPtr(master);
}

TEST(MemoryHandle, SwapsWholeUnitsOnly) {
    uint8_t b[6] = {1, 2, 3, 4, 5, 6};
    // One whole unit of four is reversed, and the two bytes left over stay as they are.
    SwapBinaryData(b, 6, 4);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 6), (std::vector<uint8_t>{4, 3, 2, 1, 5, 6}));
    // Five bytes hold two whole pairs; the fifth byte is left alone.
    SwapBinaryData(b, 5, 2);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 6), (std::vector<uint8_t>{3, 4, 1, 2, 5, 6}));
    // A unit of 3 is not swapped. Reversing 3, 4, 1 would have put 1 in front.
    SwapBinaryData(b, 6, 3);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(SwapBinaryDataCheck(), 0); // this machine is little-endian
}

TEST_F(TableFile, LoadsAndWritesATable) {
    VKLIBINFO l = lib(goodFile());
    ASSERT_EQ(MyLoadLibrary2(&l, 1), 0);
    EXPECT_EQ(MySizeofFile(&l), 50);
    VKRESINFO res{};
    res.tableID = 3;
    res.tableType = 8;
    res.elementWidth = 2;
    EXPECT_EQ(GetTableSize_fromTBL(&l, &res), 6);
    ASSERT_EQ(MyLoadLockResource2(&l, &res), 0);
    EXPECT_EQ(res.loadedSize, 6u);
    EXPECT_EQ(static_cast<uint8_t*>(res.data)[5], 6);

    static_cast<uint8_t*>(res.data)[0] = 99;
    EXPECT_EQ(MyWriteTable(&l, &res, 5), -138); // wrong size writes nothing
    ASSERT_EQ(MyWriteTable(&l, &res, 6), 0);
    MyUnlockFreeResource2(&res);
    MyFreeLibrary2(&l);
    // Reads the file only after the library is released, so the check sees what reached the disk.
    // Offset 44 is the first payload byte.
    std::ifstream in(folder_ / "VKEZT001.DAT", std::ios::binary);
    std::vector<char> back((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(uint8_t(back[44]), 99);
}

TEST_F(TableFile, DamagedFilesAndBadNamesGiveFileErrors) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The row count 0x40000000 times a row size divisible by 4 is 0 modulo 2^32, so a bounds check
    // done in 32 bits would let it through.
    const Case cases[] = {
        {"directory past the end", [](std::vector<uint8_t>& b) { put32(b, 8, 4000); }},
        {"row count past the end", [](std::vector<uint8_t>& b) { put32(b, 16, 0x40000000); }},
        {"data position past the end", [](std::vector<uint8_t>& b) { put32(b, 28, 0xFFFFFFF0); }},
        {"size past the end", [](std::vector<uint8_t>& b) { put32(b, 40, 7); }},
        {"no matching row", [](std::vector<uint8_t>& b) { b[24] = 4; }},
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = goodFile();
        c.damage(bytes);
        VKLIBINFO l = lib(bytes);
        // Opening succeeds for each damaged file, even the one of 12 bytes; the damage is reported
        // only when the table is loaded.
        ASSERT_EQ(MyLoadLibrary2(&l, 0), 0);
        VKRESINFO res{};
        res.tableID = 3;
        res.tableType = 8;
        EXPECT_EQ(MyLoadLockResource2(&l, &res), -138);
        EXPECT_EQ(res.data, nullptr);
        MyFreeLibrary2(&l);
    }
    VKLIBINFO l = lib(goodFile());
    l.folderPath = nullptr;
    EXPECT_EQ(MyLoadLibrary2(&l, 0), -138);
    l.folderPath = "relative/folder";
    EXPECT_EQ(MyLoadLibrary2(&l, 0), -138);
    l.folderPath = folderText_.c_str();
    std::strcpy(l.fileName, "../VKEZT001.DAT");
    EXPECT_EQ(MyLoadLibrary2(&l, 0), -138);
    // Restores the valid name, so that mode 2 is the only thing left to refuse.
    std::strcpy(l.fileName, "VKEZT001.DAT");
    EXPECT_EQ(MyLoadLibrary2(&l, 2), -138);
}
