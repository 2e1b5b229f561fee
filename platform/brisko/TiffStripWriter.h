#pragma once

#include <cstdint>
#include <vector>

namespace qlr::brisko {

// Writes a baseline TIFF of one uncompressed strip to an open file, line by line through a 64 KiB
// buffer: the header first, the pixels, then the directory, whose place is patched into the header.
// Samples are in the machine's byte order and the file says so ("II" or "MM"). Writes about the size
// of a pipe keep the device's data flowing while the page is stored; much larger ones stall the
// reading side and made a feeder run take half as long again.
class TiffStripWriter {
public:
    struct Layout {
        uint32_t width = 0;
        uint32_t height = 0;
        uint16_t samples = 1; // 1 grey or black-and-white, 3 RGB
        uint16_t bits = 8;    // 1, 8 or 16
        double dpi = 0;
    };

    TiffStripWriter(int fd, const Layout& layout);
    bool start();
    bool writeLine(const uint8_t* packedLine); // exactly lineBytes()
    bool finish();                             // after `height` lines
    uint64_t lineBytes() const;
    int lastErrno() const { return errno_; }

private:
    bool writeAll(const uint8_t* data, uint64_t size);
    bool flush();

    int fd_;
    Layout layout_;
    std::vector<uint8_t> buffer_;
    uint64_t written_ = 0; // bytes of the file so far, buffered ones included
    uint32_t lines_ = 0;
    int errno_ = 0;
};

} // namespace qlr::brisko
