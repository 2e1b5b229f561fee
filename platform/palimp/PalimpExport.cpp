/*
 * Runs the PDF and text exports, each as one guarded call that returns a code. With settings.ocr
 * set, pictures go through TextExport into one text file; otherwise they become pages of a PdfJob.
 * The multi-page export spreads the same work over Open, Body and Close calls, which share one
 * global session under a mutex. Nothing is written before the last page has been added.
 */
#include "PalimpExport.h"

#include "AtomicFile.h"
#include "OcrEngine.h"
#include "OcrLanguages.h"
#include "PalimpError.h"
#include "PdfBuilder.h"
#include "PdfJob.h"
#include "PdfPicture.h"
#include "PictureCorrection.h"

#include <QFileInfo>

#include <cmath>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace qlr {

namespace {

PdfOptions optionsFor(uint8_t searchable, int32_t regCode, const PdfExportSettings& s) {
    PdfOptions o;
    // Any mode other than 1 falls back to 0.
    o.compressionMode = s.compressionMode == 1 ? 1 : 0;
    // Keeps just the two correction bits, so the recognition bits 32 and 64 do not reach the PDF
    // options.
    o.correction = s.exportOption & (PictureCorrection::kTilt | PictureCorrection::kTextDirection);
    o.searchable = searchable != 0;
    o.regionCode = regCode;
    o.mark = s.creator;
    o.thumbnails = s.thumbnail;
    return o;
}

// Recognised text of pictures, collected page by page into one text file.
class TextExport {
public:
    TextExport(int32_t regCode, int32_t option)
        : m_engine(OcrLanguages::installedForRegion(regCode)), m_option(option) {}

    void add(const QString& path) {
        const PdfPicture pic = PdfPicture::fromFile(path, false);
        const int dpi = int(std::lround(pic.dpiX()));
        // The picture's own turn is applied first, so that tilt and text direction are measured on
        // the picture as it is meant to be seen.
        QImage image = PictureCorrection::turned(pic.image(), pic.turn());
        if (m_option & PictureCorrection::kTilt)
            image = PictureCorrection::deskew(image);
        // Either recognition bit also switches on the direction check, even when the direction bit
        // itself is off.
        if (m_option & (PictureCorrection::kTextDirection | PalimpExport::kRecognitionBits))
            image = PictureCorrection::turned(image, PictureCorrection::textTurn(image, dpi));
        QString text = m_engine.text(image, dpi).trimmed();
        // The separator depends on earlier text, not on this page's. Pages "A", "" and "B" give
        // "A", four line breaks, then "B"; blank pages at the start leave no gap.
        if (!m_text.isEmpty())
            m_text += QStringLiteral("\n\n");
        m_text += text;
    }

    void write(const QString& dest) {
        QString error;
        if (!writeFileAtomically(dest, (m_text + QLatin1Char('\n')).toUtf8(), &error))
            throw PalimpError(palimp::kCannotWrite, error);
    }

private:
    OcrEngine m_engine;
    int32_t m_option;
    QString m_text;
};

struct MultiSession {
    QString dest;
    std::unique_ptr<PdfJob> pdf;
    std::unique_ptr<TextExport> text;
};

// Guards g_session. Each multi-page call holds it to its end, recognition and writing included, so
// another thread's call waits.
std::mutex g_mutex;
std::unique_ptr<MultiSession> g_session;

} // namespace

OSErr PalimpExport::ExportToPDFNA(const QStringList& sources, int count, const QString& dest,
                                  uint8_t searchable, int32_t regCode, int32_t /*mode*/,
                                  const PdfExportSettings& settings) {
    return trapPalimpErrors("ExportToPDFNA", [&] {
        // A count beyond the list is cut to it: count 5 with 3 sources exports 3. Zero or a
        // negative count is a parameter error.
        const int n = std::min<int>(count, int(sources.size()));
        if (n <= 0 || dest.isEmpty())
            throw PalimpError(palimp::kParamError, QStringLiteral("nothing to export"));
        if (settings.ocr) {
            TextExport text(regCode, settings.exportOption);
            for (int i = 0; i < n; ++i)
                text.add(sources[i]);
            text.write(dest);
            return;
        }
        PdfOptions options = optionsFor(searchable, regCode, settings);
        options.lazyPictures = true;
        PdfJob job(options);
        for (int i = 0; i < n; ++i)
            job.add({sources[i], -1, 0});
        job.write(dest);
    });
}

OSErr PalimpExport::ExportToMultiPDFOpenNA(const QString& dest, uint8_t searchable, int32_t regCode,
                                           int32_t /*mode*/, const PdfExportSettings& settings) {
    std::lock_guard lock(g_mutex);
    if (g_session)
        return palimp::kBusy;
    return trapPalimpErrors("ExportToMultiPDFOpenNA", [&] {
        if (dest.isEmpty())
            throw PalimpError(palimp::kParamError, QStringLiteral("no destination"));
        auto session = std::make_unique<MultiSession>();
        session->dest = dest;
        if (settings.ocr)
            session->text = std::make_unique<TextExport>(regCode, settings.exportOption);
        else
            session->pdf = std::make_unique<PdfJob>(optionsFor(searchable, regCode, settings));
        // Stored last, so an Open that throws leaves no session behind and can simply be tried
        // again.
        g_session = std::move(session);
    });
}

OSErr PalimpExport::ExportToMultiPDFBodyNA(const QString& source) {
    std::lock_guard lock(g_mutex);
    if (!g_session)
        return palimp::kNotOpen;
    // A source that fails returns its code but leaves the session open; Close is still needed to
    // end it.
    return trapPalimpErrors("ExportToMultiPDFBodyNA", [&] {
        if (g_session->text)
            g_session->text->add(source);
        else
            g_session->pdf->add({source, -1, 0});
    });
}

OSErr PalimpExport::ExportToMultiPDFClose() {
    std::lock_guard lock(g_mutex);
    if (!g_session)
        return palimp::kNotOpen;
    // Taken out of the global before writing, so a failed write also ends the session and the next
    // Open is not refused as busy.
    std::unique_ptr<MultiSession> session = std::move(g_session);
    return trapPalimpErrors("ExportToMultiPDFClose", [&] {
        if (session->text)
            session->text->write(session->dest);
        else
            session->pdf->write(session->dest);
    });
}

OSErr PalimpExport::AddToPDFNA(const QString& pdf, const QString& appended,
                               const PdfExportSettings& settings) {
    return trapPalimpErrors("AddToPDFNA", [&] {
        // An existing file without write permission is refused before any work. A missing one
        // passes this test and is left to the job.
        if (::access(QFile::encodeName(pdf).constData(), W_OK) != 0 && QFileInfo::exists(pdf))
            throw PalimpError(palimp::kPermission, QStringLiteral("%1 is read-only").arg(pdf));
        PdfOptions options;
        options.mark = settings.creator;
        PdfJob job(options, pdf);
        job.addAllPdfPages(appended, 0);
        job.write(pdf);
    });
}

} // namespace qlr
