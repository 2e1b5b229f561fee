#pragma once

#include <QImage>

struct Pix;

namespace qlr {

// Owns a leptonica Pix; converts to and from QImage.
class PixImage {
public:
    PixImage() = default;
    explicit PixImage(Pix* pix) : m_pix(pix) {}
    ~PixImage();
    PixImage(const PixImage&) = delete;
    PixImage& operator=(const PixImage&) = delete;
    PixImage(PixImage&& other) noexcept : m_pix(other.m_pix) { other.m_pix = nullptr; }
    PixImage& operator=(PixImage&& other) noexcept;

    // 8-bit grey or 32-bit colour, with the resolution stored in the Pix.
    static PixImage fromImage(const QImage& image, int dpi);
    QImage toImage() const;

    Pix* get() const { return m_pix; }
    explicit operator bool() const { return m_pix != nullptr; }

private:
    Pix* m_pix = nullptr;
};

} // namespace qlr
