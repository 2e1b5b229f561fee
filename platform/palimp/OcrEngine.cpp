/*
 * Recognises text in pictures with tesseract, giving either a PDF layer or a string. The
 * constructor loads the language data once, and both methods then reuse that engine, each
 * converting its QImage to a leptonica picture first. The PDF route goes through a file in a
 * temporary folder, while the text route stays in memory. Failures surface as PalimpError.
 */
#include "OcrEngine.h"

#include "AtomicFile.h"
#include "Folders.h"
#include "OcrLanguages.h"
#include "PalimpError.h"
#include "PixImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/renderer.h>

namespace qlr {

OcrEngine::OcrEngine(const QString& languages)
    : m_api(std::make_unique<tesseract::TessBaseAPI>()), m_languages(languages) {
    const QByteArray path = QFile::encodeName(OcrLanguages::dataPath());
    // An empty path becomes nullptr, which leaves tesseract to look in its own default place.
    if (m_api->Init(path.isEmpty() ? nullptr : path.constData(), languages.toLatin1().constData()) != 0)
        throw PalimpError(palimp::kFileNotFound,
                          QStringLiteral("text recognition for %1 is not installed").arg(languages));
    m_api->SetPageSegMode(tesseract::PSM_AUTO);
}

OcrEngine::~OcrEngine() {
    if (m_api)
        m_api->End();
}

QByteArray OcrEngine::textOnlyPdf(const QImage& image, int dpi) {
    // The renderer only writes files; give it a private folder of ours.
    ensureFolder(Folders::applicationTemporaryFolder(), 0700);
    QTemporaryDir dir(QDir(Folders::applicationTemporaryFolder()).filePath(QStringLiteral("ocr-XXXXXX")));
    if (!dir.isValid())
        throw PalimpError(palimp::kCannotWrite, QStringLiteral("no temporary folder for recognition"));
    const QByteArray base = QFile::encodeName(dir.filePath(QStringLiteral("layer")));
    PixImage pix = PixImage::fromImage(image, dpi);
    {
        // The block matters: the renderer's destructor closes its output file, so the bytes are
        // all on disk before the file is opened below.
        tesseract::TessPDFRenderer renderer(base.constData(), m_api->GetDatapath(), true);
        if (!renderer.BeginDocument("") || !m_api->ProcessPage(pix.get(), 0, "", nullptr, 0, &renderer) ||
            !renderer.EndDocument())
            throw PalimpError(palimp::kIOError, QStringLiteral("text recognition failed"));
    }
    // The renderer was given the name without an extension and adds .pdf itself.
    QFile out(QString::fromLocal8Bit(base) + QStringLiteral(".pdf"));
    if (!out.open(QIODevice::ReadOnly))
        throw PalimpError(palimp::kIOError, QStringLiteral("text recognition wrote no layer"));
    return out.readAll();
}

QString OcrEngine::text(const QImage& image, int dpi) {
    PixImage pix = PixImage::fromImage(image, dpi);
    m_api->SetImage(pix.get());
    // Tesseract hands over a new[] array, hence the char[] form of unique_ptr.
    std::unique_ptr<char[]> utf8(m_api->GetUTF8Text());
    m_api->Clear();
    return utf8 ? QString::fromUtf8(utf8.get()) : QString();
}

} // namespace qlr
