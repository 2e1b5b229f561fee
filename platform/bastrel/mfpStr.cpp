/*
 * Converts, joins, compares and splits length-prefixed names. Text passes through UTF-8 on its way
 * into a record, and Str255::assign makes the cut where it is too long. Outputs are written
 * through references, and the joining and splitting functions work from copies so that an output
 * may also be an input.
 */
#include "mfpStr.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstring>

namespace {

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fileNameForm(QString name) {
    // Composing first gives equal-looking names the same bytes, whether an accent came as one
    // character or two.
    name = name.normalized(QString::NormalizationForm_C);
    name.replace(QLatin1Char('/'), QLatin1Char(':'));
    return name;
}

} // namespace

void mfp_Str_NSStr2PStr(const QString& text, Str255& out) {
    const QByteArray u = text.toUtf8();
    out.assign(viewOf(u));
}

QString mfp_Str_PStr2NSStr(const Str255& name) {
    return name.toQString();
}

QString mfp_Str_Path2NSStr(const Str255& name) {
    return fileNameForm(name.toQString());
}

void mfp_Str_NSStr2Path(const QString& name, Str255& out) {
    mfp_Str_NSStr2PStr(fileNameForm(name), out);
}

void mfp_Str_PStrCopy(const Str255& src, Str255& dst) {
    if (&src != &dst)
        std::memcpy(dst.data, src.data, sizeof dst.data);
}

void mfp_Str_PStrMerge(Str255& dst, const Str255& src) {
    // The copy is needed because assign clears dst before it reads the new text, and src may be
    // dst itself.
    std::string joined(dst.view());
    joined.append(src.view());
    dst.assign(joined);
}

bool mfp_Str_PStrEqual(const Str255& a, const Str255& b, int caseSensitive) {
    if (caseSensitive)
        return a == b;
    // Case is folded on decoded text, so letters beyond ASCII match too.
    return a.toQString().compare(b.toQString(), Qt::CaseInsensitive) == 0;
}

void mfp_Str_GetLocalizedStrAsPStr(const char* key, Str255& out) {
    mfp_Str_NSStr2PStr(qtTrId(key), out);
}

void mfp_Str_SplitScanFileName(const Str255& name, Str255& base, Str255& number, Str255& extension) {
    const std::string_view whole = name.view();
    std::string_view stem = whole;
    std::string_view ext;
    // A leading dot names a hidden file, not an extension.
    const auto dot = whole.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        stem = whole.substr(0, dot);
        ext = whole.substr(dot);
    }
    std::string_view digits;
    const auto underscore = stem.rfind('_');
    if (underscore != std::string_view::npos) {
        const std::string_view tail = stem.substr(underscore + 1);
        const bool allDigits =
            !tail.empty() && tail.find_first_not_of("0123456789") == std::string_view::npos;
        // "IMG_0001" splits into "IMG_" and "0001", while "IMG_123" stays whole because three
        // digits are not accepted.
        if (allDigits && (tail.size() == 4 || tail.size() == 8 || tail.size() == 12)) {
            digits = tail;
            stem = stem.substr(0, underscore + 1);
        }
    }
    // The outputs may alias the input: copy the parts before writing any of them.
    const std::string s(stem), d(digits), e(ext);
    base.assign(s);
    number.assign(d);
    extension.assign(e);
}
