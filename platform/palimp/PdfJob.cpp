#include "PdfJob.h"

#include "OcrEngine.h"
#include "OcrLanguages.h"
#include "PalimpError.h"
#include "PdfPageRenderer.h"
#include "PdfPicture.h"
#include "PdfSource.h"
#include "PictureCorrection.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cmath>

namespace qlr {

namespace {
constexpr int kReencodeQuality = 90;
}

PdfJob::PdfJob(const PdfOptions& options) : m_options(options), m_builder(std::make_unique<PdfBuilder>()) {
    m_builder->setThumbnails(options.thumbnails);
}

PdfJob::PdfJob(const PdfOptions& options, const QString& appendTo) : m_options(options) {
    m_builder = std::make_unique<PdfBuilder>(source(appendTo));
    m_builder->setThumbnails(options.thumbnails);
}

PdfJob::~PdfJob() = default;

std::shared_ptr<QPDF> PdfJob::source(const QString& path) {
    auto it = m_sources.find(path);
    if (it == m_sources.end())
        it = m_sources.emplace(path, PdfSource::open(path)).first;
    return it->second;
}

PdfPageRenderer& PdfJob::renderer(const QString& path) {
    auto it = m_renderers.find(path);
    if (it == m_renderers.end())
        it = m_renderers.emplace(path, std::make_unique<PdfPageRenderer>(path)).first;
    return *it->second;
}

OcrEngine& PdfJob::ocr() {
    if (!m_ocr)
        m_ocr = std::make_unique<OcrEngine>(OcrLanguages::installedForRegion(m_options.regionCode));
    return *m_ocr;
}

std::unique_ptr<PdfTextLayer> PdfJob::textLayer(const QImage& shown, int dpi) {
    auto layer = std::make_unique<PdfTextLayer>();
    layer->pdf = PdfSource::openMemory(ocr().textOnlyPdf(shown, dpi), QStringLiteral("text layer"));
    return layer;
}

void PdfJob::add(const PdfPageEntry& entry) {
    if (entry.page >= 1)
        addPdfPage(entry.path, entry.page, entry.rotate);
    else if (PdfSource::isPdfFile(entry.path))
        addAllPdfPages(entry.path, entry.rotate);
    else
        addPicture(entry.path, entry.rotate);
}

void PdfJob::addPicture(const QString& path, double rotate) {
    PdfPicture pic =
        PdfPicture::fromFile(path, m_options.compressionMode == 1,
                             m_options.lazyPictures && !m_options.searchable && !m_options.correction);
    int turn = pic.turn() + PdfBuilder::normalizeTurn(rotate);
    const bool tilt = m_options.correction & PictureCorrection::kTilt;
    const bool direction = m_options.correction & PictureCorrection::kTextDirection;
    if (!tilt && !direction && !m_options.searchable) {
        m_builder->addPicturePage(pic, turn - pic.turn());
        return;
    }
    QImage pixels = pic.image();
    if (tilt) {
        bool changed = false;
        QImage straight = PictureCorrection::deskew(pixels, &changed);
        if (changed) {
            const bool dct = pic.encoding() == PdfPicture::Encoding::Jpeg;
            const int quality =
                m_options.compressionMode == 1 ? PdfPicture::kHighCompressionQuality : kReencodeQuality;
            pic = PdfPicture::fromImage(straight, pic.dpiX(), pic.dpiY(), dct, quality);
            pixels = straight;
        }
    }
    // pic.turn() is now 0 when the picture was rebuilt; turn stays the whole turn shown.
    const int dpi = int(std::lround(pic.dpiX()));
    QImage shown = PictureCorrection::turned(pixels, PdfBuilder::normalizeTurn(turn));
    if (direction) {
        const int upright = PictureCorrection::textTurn(shown, dpi);
        if (upright) {
            turn += upright;
            shown = PictureCorrection::turned(shown, upright);
        }
    }
    std::unique_ptr<PdfTextLayer> layer;
    if (m_options.searchable)
        layer = textLayer(shown, dpi);
    m_builder->addPicturePage(pic, turn - pic.turn(), layer.get());
}

void PdfJob::addPdfPage(const QString& path, int page, double rotate) {
    std::shared_ptr<QPDF> src = source(path);
    int turn = PdfBuilder::normalizeTurn(rotate);
    const bool direction = m_options.correction & PictureCorrection::kTextDirection;
    std::unique_ptr<PdfTextLayer> layer;
    if (direction || m_options.searchable) {
        PdfPageRenderer& pages = renderer(path);
        const bool hasText = pages.hasText(page);
        if (direction || !hasText) {
            double dpi = 0;
            QImage shown = pages.render(page, PdfPageRenderer::kPageDpi, PdfPageRenderer::kPageMaxSide, &dpi);
            if (shown.isNull())
                throw PalimpError(palimp::kBadFile,
                                  QStringLiteral("cannot draw page %1 of %2").arg(page).arg(path));
            shown = PictureCorrection::turned(shown, turn);
            if (direction) {
                const int upright = PictureCorrection::textTurn(shown, int(dpi));
                if (upright) {
                    turn += upright;
                    shown = PictureCorrection::turned(shown, upright);
                }
            }
            if (m_options.searchable && !hasText)
                layer = textLayer(shown, int(std::lround(dpi)));
        }
    }
    m_builder->addSourcePage(src, page, turn, layer.get());
}

void PdfJob::addAllPdfPages(const QString& path, double rotate) {
    const int count = int(QPDFPageDocumentHelper(*source(path)).getAllPages().size());
    for (int page = 1; page <= count; ++page)
        addPdfPage(path, page, rotate);
}

int PdfJob::pageCount() const {
    return m_builder->pageCount();
}

void PdfJob::write(const QString& path) {
    if (pageCount() == 0)
        throw PalimpError(palimp::kParamError, QStringLiteral("no pages to write to %1").arg(path));
    m_builder->write(path, m_options.mark);
}

} // namespace qlr
