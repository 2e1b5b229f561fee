#pragma once

#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QPDF;

namespace qlr {

class PdfPicture;

// An invisible text layer: a one-page text-only PDF from the recogniser, made from the page as it
// is shown (after its /Rotate).
struct PdfTextLayer {
    std::shared_ptr<QPDF> pdf;
};

// Builds a PDF with qpdf: new pages from pictures, pages copied from other PDFs, quarter turns as
// /Rotate, text layers under the pictures; writes it to a temporary name in the destination folder
// and renames it into place. Not thread-safe; one builder per job.
class PdfBuilder {
public:
    PdfBuilder();
    // Appends to an existing document (opened with PdfSource).
    explicit PdfBuilder(std::shared_ptr<QPDF> existing);
    ~PdfBuilder();
    PdfBuilder(const PdfBuilder&) = delete;
    PdfBuilder& operator=(const PdfBuilder&) = delete;

    // turn: clockwise degrees added to the picture's own turn.
    void addPicturePage(const PdfPicture& picture, int turn, const PdfTextLayer* text = nullptr);
    // pageNo counts from 1; turn is added to the page's own /Rotate.
    void addSourcePage(const std::shared_ptr<QPDF>& source, int pageNo, int turn,
                       const PdfTextLayer* text = nullptr);
    int pageCount() const;
    // Picture pages added from now on carry a small /Thumb picture for viewers that show one.
    void setThumbnails(bool on) { m_thumbnails = on; }
    static constexpr int kThumbnailSide = 106;

    // mark: the "written by this application" entry. Throws PalimpError.
    void write(const QString& path, bool mark);

    static bool hasOriginMark(QPDF& pdf);
    // A turn in degrees as a quarter turn 0, 90, 180 or 270 (nearest; negative turns count left).
    static int normalizeTurn(double degrees);
    // Maps a text layer made on the page as shown (turned clockwise by turn) onto the page's own
    // coordinates, where the shown page covers rect.
    static QTransform textLayerMatrix(const QRectF& layerBox, const QRectF& rect, int turn);

private:
    void placeTextLayer(int pageIndex, const PdfTextLayer& text, const QRectF& rect, int turn, bool under);

    class FileStreams;

    std::shared_ptr<QPDF> m_pdf;
    std::shared_ptr<FileStreams> m_files;
    std::vector<std::shared_ptr<QPDF>> m_sources;
    bool m_new = true;
    bool m_thumbnails = false;
};

} // namespace qlr
