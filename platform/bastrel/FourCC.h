#pragma once

#include <QString>

#include <cstdint>

// Operating-system error codes keep their integers (-43 file not found, -36 I/O error, ...).
using OSErr = int16_t;

// A four-character code ('JPEG', 'MSIT', creator codes), packed big-endian: the first character
// is the most significant byte.
using FourCC = uint32_t;

constexpr FourCC makeFourCC(const char (&c)[5]) {
    return (static_cast<FourCC>(static_cast<unsigned char>(c[0])) << 24) |
           (static_cast<FourCC>(static_cast<unsigned char>(c[1])) << 16) |
           (static_cast<FourCC>(static_cast<unsigned char>(c[2])) << 8) |
           static_cast<FourCC>(static_cast<unsigned char>(c[3]));
}

namespace qlr {
// "JPEG" for 'JPEG'; four Latin-1 characters, spaces kept.
QString fourCCToString(FourCC code);
// The first four Latin-1 characters, padded with spaces; 0 for an empty string.
FourCC fourCCFromString(const QString& text);
} // namespace qlr
