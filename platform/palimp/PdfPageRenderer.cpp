#include "PdfPageRenderer.h"

#include "PalimpError.h"
#include "PdfSource.h"

#include <poppler-qt6.h>

#include <algorithm>

namespace qlr {

PdfPageRenderer::PdfPageRenderer(const QString& path) {
    PdfSource::open(path);
    m_doc = Poppler::Document::load(path);
    if (!m_doc)
        throw PalimpError(palimp::kBadFile, QStringLiteral("cannot read %1").arg(path));
    if (m_doc->isLocked())
        throw PalimpError(palimp::kPermission, QStringLiteral("%1 is encrypted").arg(path));
    m_doc->setRenderHint(Poppler::Document::Antialiasing, true);
    m_doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
}

PdfPageRenderer::~PdfPageRenderer() = default;

int PdfPageRenderer::pageCount() const {
    return m_doc->numPages();
}

QImage PdfPageRenderer::render(int pageNo, double dpi, int maxSide, double* usedDpi) const {
    if (pageNo < 1 || pageNo > m_doc->numPages())
        return {};
    std::unique_ptr<Poppler::Page> page = m_doc->page(pageNo - 1);
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF();
    const double longest = std::max(points.width(), points.height());
    if (longest <= 0)
        return {};
    const double res = std::min(dpi, maxSide * 72.0 / longest);
    QImage image = page->renderToImage(res, res);
    if (usedDpi)
        *usedDpi = res;
    if (!image.isNull()) {
        const int dpm = int(res / 0.0254 + 0.5);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
    }
    return image;
}

bool PdfPageRenderer::hasText(int pageNo) const {
    std::unique_ptr<Poppler::Page> page = m_doc->page(pageNo - 1);
    if (!page)
        return false;
    // A rectangle-less query misses text on turned pages; textList sees it all.
    for (const auto& box : page->textList())
        if (!box->text().trimmed().isEmpty())
            return true;
    return false;
}

} // namespace qlr
