#include "OcrLanguages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <array>

namespace qlr {

namespace {

struct Entry {
    int region;
    const char* languages;
};

// Region codes as the language lists write them, plus the neighbouring codes those lists show at
// the same entry. 88 has no language of its own in any installed pack; it reads as English.
constexpr std::array kTable{
    Entry{0, "eng"},      Entry{1, "fra"},  Entry{11, "fra"},     Entry{18, "fra"},     Entry{91, "fra"},
    Entry{98, "fra"},     Entry{4, "ita"},  Entry{3, "deu"},      Entry{19, "deu"},     Entry{8, "spa"},
    Entry{73, "spa"},     Entry{86, "spa"}, Entry{10, "por"},     Entry{71, "por"},     Entry{5, "nld"},
    Entry{26, "nld"},     Entry{49, "rus"}, Entry{52, "chi_sim"}, Entry{53, "chi_tra"}, Entry{51, "kor"},
    Entry{14, "jpn+eng"}, Entry{88, "eng"},
};

} // namespace

QString OcrLanguages::forRegion(int regionCode) {
    for (const Entry& e : kTable)
        if (e.region == regionCode)
            return QString::fromLatin1(e.languages);
    return QStringLiteral("eng");
}

QString OcrLanguages::dataPath() {
    const QByteArray env = qgetenv("TESSDATA_PREFIX");
    if (!env.isEmpty())
        return QFile::decodeName(env);
    for (const char* dir : {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata",
                            "/usr/share/tessdata"})
        if (QFileInfo(QString::fromLatin1(dir)).isDir())
            return QString::fromLatin1(dir);
    return {};
}

bool OcrLanguages::isInstalled(const QString& language) {
    return QFileInfo::exists(QDir(dataPath()).filePath(language + QStringLiteral(".traineddata")));
}

QString OcrLanguages::installedForRegion(int regionCode) {
    QStringList kept;
    for (const QString& lang : forRegion(regionCode).split(QLatin1Char('+')))
        if (isInstalled(lang))
            kept << lang;
    return kept.isEmpty() ? QStringLiteral("eng") : kept.join(QLatin1Char('+'));
}

} // namespace qlr
