/*
 * Writes an uncompressed TIFF with a single strip to a file descriptor: header, pixel lines, then
 * the directory. The calls must run start(), writeLine() once per line of the layout's height,
 * finish(). Small pieces gather in a buffer, while written_ counts file positions including what
 * is still buffered. Offsets count from the file's beginning, so the descriptor must stand at 0 at
 * the start.
 */
#include "TiffStripWriter.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qlr::brisko {

namespace {

constexpr size_t kBufferBytes = 64 << 10;
constexpr uint64_t kHeaderBytes = 8;

enum FieldType : uint16_t { kShort = 3, kLong = 4, kRational = 5, kAscii = 2 };

struct Entry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value; // the value itself (SHORT in the low half as laid out below) or an offset
};

template <typename T> void put(std::vector<uint8_t>& out, T v) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

} // namespace

TiffStripWriter::TiffStripWriter(int fd, const Layout& layout) : fd_(fd), layout_(layout) {
    buffer_.reserve(kBufferBytes);
}

// Rows are padded to whole bytes: 10 pixels at 1 bit take 2 bytes, and 60 with three 16-bit
// samples.
uint64_t TiffStripWriter::lineBytes() const {
    return layout_.bits == 1 ? (uint64_t(layout_.width) + 7) / 8
                             : uint64_t(layout_.width) * layout_.samples * (layout_.bits / 8);
}

// Checks the size before anything is written; the 4096 leaves room for the directory and its
// values.
bool TiffStripWriter::start() {
    // Offsets are 32-bit in a classic TIFF.
    if (lineBytes() * layout_.height + 4096 > UINT32_MAX) {
        errno_ = EFBIG;
        return false;
    }
    // Numbers are written in the machine's own byte order, and these two letters tell readers
    // which it is.
    const bool little = std::endian::native == std::endian::little;
    buffer_.push_back(little ? 'I' : 'M');
    buffer_.push_back(little ? 'I' : 'M');
    put<uint16_t>(buffer_, 42);
    put<uint32_t>(buffer_, 0); // directory offset, patched by finish()
    written_ = kHeaderBytes;
    return true;
}

bool TiffStripWriter::writeLine(const uint8_t* packedLine) {
    const uint64_t n = lineBytes();
    if (buffer_.size() + n > kBufferBytes && !flush())
        return false;
    // A line larger than the whole buffer goes straight out. The flush above has just run in that
    // case, so the order in the file holds.
    if (n > kBufferBytes) {
        if (!writeAll(packedLine, n))
            return false;
    } else {
        buffer_.insert(buffer_.end(), packedLine, packedLine + n);
    }
    written_ += n;
    ++lines_;
    return true;
}

bool TiffStripWriter::finish() {
    // The height stands in the directory and sets the strip's size, so a page with too few or too
    // many lines is refused.
    if (lines_ != layout_.height) {
        errno_ = EINVAL;
        return false;
    }
    // Taken before the padding byte, which is not image data.
    const uint64_t dataBytes = written_ - kHeaderBytes;
    if (written_ % 2) { // a directory starts on a word boundary
        put<uint8_t>(buffer_, 0);
        ++written_;
    }
    const uint32_t ifd = uint32_t(written_);
    constexpr uint16_t kEntries = 15;
    // Values that do not fit in an entry follow the directory.
    uint32_t extra = ifd + 2 + kEntries * 12 + 4;
    // The directory takes 2 + 15 * 12 + 4 = 186 bytes. With three samples the bit depths start at
    // ifd + 186, the resolutions at ifd + 192 and ifd + 200, the text at ifd + 208.
    const uint32_t bitsAt = extra;
    if (layout_.samples > 2)
        extra += 2 * layout_.samples;
    const uint32_t xResAt = extra;
    const uint32_t yResAt = extra + 8;
    extra += 16;
    const uint32_t softwareAt = extra;
    static const char kSoftware[] = "Quillora";

    auto shortValue = [](uint16_t v) {
        // A SHORT sits in the first two bytes of the value field, in file byte order.
        uint32_t field = 0;
        std::memcpy(&field, &v, sizeof v);
        return field;
    };
    // 2 is RGB; for single-sample pages 0 means that zero is white and 1 that zero is black.
    const uint16_t photometric = layout_.samples == 3 ? 2 : (layout_.bits == 1 ? 0 : 1);
    // TIFF wants the entries in rising tag order, and kEntries must match their number, as the
    // offsets above depend on it.
    const Entry entries[kEntries] = {
        {256, kLong, 1, layout_.width},
        {257, kLong, 1, layout_.height},
        {258, kShort, layout_.samples, layout_.samples > 2 ? bitsAt : shortValue(layout_.bits)},
        {259, kShort, 1, shortValue(1)},           // no compression
        {262, kShort, 1, shortValue(photometric)}, // 1-bit pages: 1 is black, as SANE sends them
        {273, kLong, 1, uint32_t(kHeaderBytes)},
        {274, kShort, 1, shortValue(1)}, // top left
        {277, kShort, 1, shortValue(layout_.samples)},
        {278, kLong, 1, layout_.height},
        {279, kLong, 1, uint32_t(dataBytes)},
        {282, kRational, 1, xResAt},
        {283, kRational, 1, yResAt},
        {284, kShort, 1, shortValue(1)}, // contiguous samples
        {296, kShort, 1, shortValue(2)}, // inches
        {305, kAscii, sizeof kSoftware, softwareAt},
    };
    put<uint16_t>(buffer_, kEntries);
    for (const Entry& e : entries) {
        put<uint16_t>(buffer_, e.tag);
        put<uint16_t>(buffer_, e.type);
        put<uint32_t>(buffer_, e.count);
        put<uint32_t>(buffer_, e.value);
    }
    put<uint32_t>(buffer_, 0); // no further directory
    // From here the order must follow the offsets worked out above: depths, two resolutions, text.
    if (layout_.samples > 2)
        for (int i = 0; i < layout_.samples; ++i)
            put<uint16_t>(buffer_, layout_.bits);
    // Stored as hundredths over 100, so 300 dpi becomes 30000/100; without a resolution it is 72.
    const uint32_t dpi = uint32_t(std::lround(layout_.dpi > 0 ? layout_.dpi * 100 : 7200));
    for (int i = 0; i < 2; ++i) {
        put<uint32_t>(buffer_, dpi);
        put<uint32_t>(buffer_, 100);
    }
    buffer_.insert(buffer_.end(), kSoftware, kSoftware + sizeof kSoftware);
    if (!flush())
        return false;
    uint32_t at = ifd;
    // Done last: until then the header's offset is 0 and points to no directory. Writing at
    // position 4 leaves the descriptor's own position alone.
    if (::pwrite(fd_, &at, sizeof at, 4) != ssize_t(sizeof at)) {
        errno_ = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool TiffStripWriter::flush() {
    const bool ok = writeAll(buffer_.data(), buffer_.size());
    // Emptied on failure too, so the lost bytes are not tried again.
    buffer_.clear();
    return ok;
}

// A write may take only part of the data, so it goes on from there; a result of 0 is reported as a
// full disk rather than retried for ever.
bool TiffStripWriter::writeAll(const uint8_t* data, uint64_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            errno_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= uint64_t(n);
    }
    return true;
}

} // namespace qlr::brisko
