/*
 * Checks the conversions between QString and Str255, a string of at most 255 bytes, along with the
 * helpers that copy, merge, compare and split such strings. Text is UTF-8 throughout, and the
 * shared rule is that a cut never splits a character, even if the result ends up shorter than the
 * limit.
 */
#include "mfpStr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Builds a Str255 in one expression, for use as an argument.
Str255 p(std::string_view s) {
    Str255 r;
    r.assign(s);
    return r;
}

TEST(mfpStr, StringToStr255CutsOnCharacterBoundary) {
    // 127 two-byte characters are 254 bytes; one more would split at byte 255.
    const QString text = QString(128, QChar(0x00E9));
    Str255 out;
    mfp_Str_NSStr2PStr(text, out);
    EXPECT_EQ(out.length(), 254);
    EXPECT_EQ(mfp_Str_PStr2NSStr(out), QString(127, QChar(0x00E9)));

    // Single-byte characters can fill all 255 bytes; the other 45 are dropped.
    mfp_Str_NSStr2PStr(QString(300, QLatin1Char('a')), out);
    EXPECT_EQ(out.length(), 255);
}

TEST(mfpStr, TextIntoFixedBuffersCutsWholeCharacters) {
    struct Case {
        QString text;
        std::size_t size;
        QString kept;
    };
    const QString euro(QChar(0x20AC)); // three bytes in UTF-8
    // The size includes the terminating zero. Two euro signs take 6 bytes, so a size of 7 holds
    // both, while a size of 6 leaves 5 bytes for text and keeps only one.
    const Case cases[] = {
        {QStringLiteral("abc"), 8, QStringLiteral("abc")},
        {QStringLiteral("abcdef"), 4, QStringLiteral("abc")},
        {euro + euro, 6, euro},
        {euro + euro, 7, euro + euro},
        {QStringLiteral("a") + euro, 3, QStringLiteral("a")},
        {QString(), 4, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.size));
        char buffer[16];
        // The filler makes both the zero padding and a write past the given size visible.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        qlr::copyTextToBuffer(c.text, buffer, c.size);
        EXPECT_EQ(QString::fromUtf8(buffer), c.kept);
        // Everything after the text up to the buffer's end is zero, so records compare equal.
        const std::size_t used = static_cast<std::size_t>(c.kept.toUtf8().size());
        for (std::size_t i = used; i < c.size; ++i)
            EXPECT_EQ(buffer[i], '\0') << i;
        // The byte just past the stated size must be untouched. The largest size is 8, so this
        // index stays inside the array.
        EXPECT_EQ(buffer[c.size], 'x');
        // This function's limit covers the text alone, hence one less than the buffer size.
        EXPECT_EQ(qlr::cutToUtf8Bytes(c.text, c.size - 1), c.kept);
    }
}

TEST(mfpStr, FileNameFormsRoundTrip) {
    struct Case {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {"plain", QStringLiteral("IMG.jpg"), QStringLiteral("IMG.jpg")},
        {"slash cannot be in a name", QStringLiteral("a/b.jpg"), QStringLiteral("a:b.jpg")},
        {"decomposed becomes composed", QStringLiteral("Cafe\u0301.jpg"), QStringLiteral("Caf\u00e9.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Str255 path;
        mfp_Str_NSStr2Path(c.in, path);
        EXPECT_EQ(mfp_Str_Path2NSStr(path), c.out);
        // A name stored as plain text, without the path conversion, must read back in the same
        // form.
        Str255 plain;
        mfp_Str_NSStr2PStr(c.in, plain);
        EXPECT_EQ(mfp_Str_Path2NSStr(plain), c.out);
    }
}

TEST(mfpStr, CopyMergeAndEqual) {
    Str255 dst;
    mfp_Str_PStrCopy(p("IMG"), dst);
    EXPECT_EQ(dst.view(), "IMG");
    mfp_Str_PStrMerge(dst, p("_0001"));
    EXPECT_EQ(dst.view(), "IMG_0001");

    // 250 + 6 bytes would be 256. The 5 free bytes take two characters of two bytes each, which
    // gives 254.
    Str255 longer;
    longer.assign(std::string(250, 'x'));
    mfp_Str_PStrMerge(longer, p("\xC3\xA9\xC3\xA9\xC3\xA9")); // 6 bytes: only two characters fit
    EXPECT_EQ(longer.length(), 254);

    EXPECT_TRUE(mfp_Str_PStrEqual(p("Name"), p("Name"), 1));
    EXPECT_FALSE(mfp_Str_PStrEqual(p("Name"), p("name"), 1));
    EXPECT_TRUE(mfp_Str_PStrEqual(p("Name"), p("name"), 0));
    // Ignoring case also has to work for accented letters, not just ASCII.
    EXPECT_TRUE(mfp_Str_PStrEqual(p("\xC3\x89t\xC3\xA9"), p("\xC3\xA9T\xC3\x89"), 0));
}

TEST(mfpStr, LocalizedTextWithoutTableIsTheKey) {
    Str255 out;
    mfp_Str_GetLocalizedStrAsPStr("IMG", out);
    EXPECT_EQ(out.view(), "IMG");
}

// Base, number and extension joined together give the name again. The cases take 4, 8 or 12 digits
// after the underscore as a number, while the 3 digits of "IMG_123" stay in the base. The
// extension starts at the last dot, but a dot at the very start belongs to the base.
TEST(mfpStr, SplitScanFileName) {
    struct Case {
        const char* name;
        const char* base;
        const char* number;
        const char* ext;
    } cases[] = {
        {"IMG_0001.jpg", "IMG_", "0001", ".jpg"},
        {"IMG_00010000.tif", "IMG_", "00010000", ".tif"},
        {"IMG_000000000001.pdf", "IMG_", "000000000001", ".pdf"},
        {"IMG.jpg", "IMG", "", ".jpg"},
        {"IMG_123.jpg", "IMG_123", "", ".jpg"},
        {"IMG_.jpg", "IMG_", "", ".jpg"},
        {"scan", "scan", "", ""},
        {"a.b_0002.jpeg", "a.b_", "0002", ".jpeg"},
        {".hidden", ".hidden", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Str255 base, number, ext;
        mfp_Str_SplitScanFileName(p(c.name), base, number, ext);
        EXPECT_EQ(base.view(), c.base);
        EXPECT_EQ(number.view(), c.number);
        EXPECT_EQ(ext.view(), c.ext);
    }
}

// The base is written over the input here, so the number and extension must not be lost when that
// happens.
TEST(mfpStr, SplitMayWriteIntoItsInput) {
    Str255 name = p("IMG_0042.png");
    Str255 number, ext;
    mfp_Str_SplitScanFileName(name, name, number, ext);
    EXPECT_EQ(name.view(), "IMG_");
    EXPECT_EQ(number.view(), "0042");
    EXPECT_EQ(ext.view(), ".png");
}

} // namespace
