/*
 * Makes parameter file images for the tests and finds the places in them that tests change.
 * build() writes the source text to a temporary directory, runs the builder program on it and
 * returns the bytes it produced. layout() follows the offsets in those bytes to the first
 * sub-block, reading words through get32().
 */
#include "ParamImage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

namespace tondratest {

std::vector<uint8_t> build(const std::string& source) {
    QTemporaryDir dir;
    const QString src = dir.filePath("p.txt"), out = dir.filePath("p.dat");
    QFile f(src);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(source.data(), qint64(source.size()));
    // Closing flushes the text to disk before the builder process opens it.
    f.close();
    QProcess p;
    p.start(MAKE_TONDRAPARAM, {src, out});
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile o(out);
    if (!o.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = o.readAll();
    return {bytes.begin(), bytes.end()};
}

std::string shippedSource() {
    QFile f(TONDRA_PARAM_SOURCE);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

std::string recognitionBlock(uint16_t key, int form, const std::string& extra) {
    std::ostringstream s;
    s << "block " << key << " " << form << " 7\n"
      << "u32 0 3\n"
      << "ratio 8 3/1 50/10 20/10 -10/10 -30/10 -60/10 1/1 1/1\n"
      << "u8 72 0x33 0x22 0x22 0x80\n"
      << "u8 140 1 2 3 4\n"
      << "ratio 144 1/2\n";
    if (form == 1024)
        s << "u16 688 1 2\nu32 704 100\ni32 708 300\n"
          << "u32 720 25 300\ni32 728 500 200 -100 -300 -600\n"
          << "u32 752 200 19200\ni32 760 400 100 -200 -400 -700\n";
    s << extra;
    return s.str();
}

// Words are little-endian; the caller must keep at + 4 within the vector.
uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

Layout layout(const std::vector<uint8_t>& image) {
    Layout l{};
    l.moduleRow = 32;
    l.moduleBlock = get32(image, 32 + 12);
    l.subRow = l.moduleBlock + 48;
    // The data offset counts from the start of the module block, while the block's own offset
    // counts from the start of the image.
    l.data = l.moduleBlock + get32(image, l.subRow + 12);
    l.dataSize = get32(image, l.subRow + 8);
    return l;
}

} // namespace tondratest
