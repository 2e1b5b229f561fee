/*
 * Converts between packed 32-bit codes and QString text, the first character in the top byte.
 */
#include "FourCC.h"

namespace qlr {

QString fourCCToString(FourCC code) {
    QString s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s.append(QChar::fromLatin1(static_cast<char>((code >> shift) & 0xFF)));
    return s;
}

FourCC fourCCFromString(const QString& text) {
    if (text.isEmpty())
        return 0;
    // Padding and truncation always leave four bytes for the loop: "AB" becomes 0x41422020.
    const QByteArray b = text.toLatin1().leftJustified(4, ' ', true);
    FourCC code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(b[i]);
    return code;
}

} // namespace qlr
