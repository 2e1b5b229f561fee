/*
 * Assembles a PDF with qpdf from pictures and from pages of other PDFs, and writes it by way of a
 * temporary file. Adding a page appends it at the end and may then draw a recognised text layer on
 * it, fitted to the page's box and rotation. Large JPEG files are only registered at that point;
 * their bytes are read when write() runs. Source documents are therefore kept in m_sources, and
 * registered files must stay unchanged until then.
 */
#include "PdfBuilder.h"

#include "Folders.h"
#include "PalimpError.h"
#include "PdfPicture.h"
#include "PdfStamp.h"

#include <QFile>
#include <QFileInfo>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace qlr {

namespace {

// The origin mark in the /Info dictionary: write() sets it and hasOriginMark() looks for it.
constexpr char kOriginKey[] = "/QuilloraCreator";

// PDF syntax has no exponents, so the number is printed with fixed decimals and then trimmed: 612
// goes from "612.0000" to "612", 0.5 to "0.5". A tiny negative such as -0.00001 ends as "-0" and
// is returned as "0".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// QTransform multiplies row vectors as PDF does, so its six values go out in the operator's a b c
// d e f order.
std::string cm(const QTransform& t) {
    return num(t.m11()) + " " + num(t.m12()) + " " + num(t.m21()) + " " + num(t.m22()) + " " + num(t.dx()) +
           " " + num(t.dy()) + " cm";
}

QPDFObjectHandle rectangle(double x0, double y0, double x1, double y1) {
    return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(x0, y0, x1, y1));
}

// Counts up from 0 to the first unused name, so an entry the page already has is never replaced.
QString freeName(QPDFObjectHandle dict, const char* prefix) {
    for (int i = 0;; ++i) {
        const QString name = QStringLiteral("/%1%2").arg(QLatin1String(prefix)).arg(i);
        if (!dict.hasKey(name.toStdString()))
            return name;
    }
}

// The page's own /XObject dictionary, made direct on the page so edits do not leak to pages that
// shared it.
QPDFObjectHandle pageXObjects(QPDFPageObjectHelper& page) {
    QPDFObjectHandle dict = page.getObjectHandle();
    QPDFObjectHandle res = page.getAttribute("/Resources", true);
    if (!res.isDictionary()) {
        res = QPDFObjectHandle::newDictionary();
        dict.replaceKey("/Resources", res);
    } else if (res.isIndirect()) {
        res = res.shallowCopy();
        dict.replaceKey("/Resources", res);
    }
    // The shallow copy duplicates the dictionary alone; the pictures and forms it refers to remain
    // shared objects.
    QPDFObjectHandle xobj = res.getKey("/XObject");
    if (!xobj.isDictionary()) {
        xobj = QPDFObjectHandle::newDictionary();
        res.replaceKey("/XObject", xobj);
    } else if (xobj.isIndirect()) {
        xobj = xobj.shallowCopy();
        res.replaceKey("/XObject", xobj);
    }
    return xobj;
}

std::string bytes(const PdfPicture& pic) {
    return std::string(pic.data().constData(), size_t(pic.data().size()));
}

} // namespace

// JPEG files copied into their streams while the PDF is written, so a long run of photographs is
// never held in memory. A file that changed size since it was looked at fails the write.
class PdfBuilder::FileStreams : public QPDFObjectHandle::StreamDataProvider {
public:
    // One provider serves all file-backed pictures and tells them apart by the object id of their
    // stream.
    void add(QPDFObjGen og, const QString& path, qint64 size) { m_files[og] = {path, size}; }

    // Called by qpdf from inside writer.write(), so what is thrown here comes out there and is
    // handled by the catch blocks of write().
    void provideStreamData(QPDFObjGen const& og, Pipeline* pipeline) override {
        const auto it = m_files.find(og);
        if (it == m_files.end())
            throw PalimpError(palimp::kIOError, QStringLiteral("no file for a picture stream"));
        QFile file(it->second.first);
        if (!file.open(QIODevice::ReadOnly) || file.size() != it->second.second)
            throw PalimpError(palimp::kFileNotFound,
                              QStringLiteral("%1 changed or went away while writing").arg(it->second.first));
        // Mapped rather than read: qpdf copies the stream anyway, so this spares one copy.
        const qint64 size = it->second.second;
        // An empty file cannot be mapped. It takes the other branch, as does a failed mapping, and
        // the loop there writes nothing for size 0.
        uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
        if (mapped) {
            pipeline->write(mapped, size_t(size));
            file.unmap(mapped);
        } else {
            // Reads at most 1 MiB at a time, so the fallback does not hold the whole picture
            // either. Short reads just go round again; an end of file before left reaches 0 is an
            // error, not a shortened stream.
            std::vector<unsigned char> chunk(1 << 20);
            qint64 left = size;
            while (left > 0) {
                const qint64 n = file.read(reinterpret_cast<char*>(chunk.data()), qint64(chunk.size()));
                if (n <= 0)
                    throw PalimpError(palimp::kIOError,
                                      QStringLiteral("cannot read %1").arg(it->second.first));
                pipeline->write(chunk.data(), size_t(n));
                left -= n;
            }
        }
        // Tells the pipeline that the data is complete, so that the stages after it can flush.
        pipeline->finish();
    }

private:
    std::map<QPDFObjGen, std::pair<QString, qint64>> m_files;
};

PdfBuilder::PdfBuilder() : m_pdf(std::make_shared<QPDF>()) {
    m_pdf->emptyPDF();
}

// With m_new false, write() leaves the document's /Creator and /CreationDate as they are.
PdfBuilder::PdfBuilder(std::shared_ptr<QPDF> existing) : m_pdf(std::move(existing)), m_new(false) {}

PdfBuilder::~PdfBuilder() = default;

int PdfBuilder::normalizeTurn(double degrees) {
    if (!std::isfinite(degrees))
        return 0;
    // Rounds to the nearest quarter turn, then folds it into 0 to 3. Adding 4 handles negatives,
    // since % keeps the sign: -90 gives -1, then 3, so 270; 450 gives 5, then 1, so 90.
    const long quarters = std::lround(degrees / 90.0);
    return int(((quarters % 4) + 4) % 4) * 90;
}

// Maps the layer's box onto rect on a page that viewers show turned by turn degrees. The product
// applies its factors from left to right: box to unit square, quarter turn, unit square to rect.
// The box must have a width and height above zero, which placeTextLayer checks before calling.
QTransform PdfBuilder::textLayerMatrix(const QRectF& box, const QRectF& rect, int turn) {
    const QTransform toUnit = QTransform::fromTranslate(-box.x(), -box.y()) *
                              QTransform::fromScale(1.0 / box.width(), 1.0 / box.height());
    // From the unit square of the shown page to the unit square of the unturned page.
    QTransform rot;
    switch (normalizeTurn(turn)) {
    case 90:
        // Sends (x, y) to (1 - y, x). For an 800 by 600 layer on a 600 by 800 page, the corner (0,
        // 0) lands on (600, 0) and (800, 0) on (600, 800).
        rot = QTransform(0, 1, -1, 0, 1, 0);
        break;
    case 180:
        rot = QTransform(-1, 0, 0, -1, 1, 1);
        break;
    case 270:
        rot = QTransform(0, -1, 1, 0, 0, 1);
        break;
    default:
        break;
    }
    const QTransform toRect =
        QTransform::fromScale(rect.width(), rect.height()) * QTransform::fromTranslate(rect.x(), rect.y());
    return toUnit * rot * toRect;
}

void PdfBuilder::addPicturePage(const PdfPicture& pic, int turn, const PdfTextLayer* text) {
    QPDF& pdf = *m_pdf;
    // A new stream is an indirect object from the start, so its id can serve as the key in
    // FileStreams below.
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf);
    QPDFObjectHandle dict = image.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(pic.width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(pic.height()));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(pic.bitsPerComponent()));
    const char* space = pic.components() == 1   ? "/DeviceGray"
                        : pic.components() == 4 ? "/DeviceCMYK"
                                                : "/DeviceRGB";
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(space));
    // The reversed ranges flip each of the four channels: a sample of 255 reads as no ink, 0 as
    // full ink.
    if (pic.invertedCmyk())
        dict.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
    if (!pic.lazyPath().isEmpty()) {
        if (!m_files)
            m_files = std::make_shared<FileStreams>();
        m_files->add(image.getObjGen(), pic.lazyPath(), pic.lazySize());
        // JPEG data, from a file or from memory, goes in unchanged under /DCTDecode. The last
        // branch stores raw samples without a filter and relies on write() to compress them.
        image.replaceStreamData(m_files, QPDFObjectHandle::newName("/DCTDecode"),
                                QPDFObjectHandle::newNull());
    } else if (pic.encoding() == PdfPicture::Encoding::Jpeg)
        image.replaceStreamData(bytes(pic), QPDFObjectHandle::newName("/DCTDecode"),
                                QPDFObjectHandle::newNull());
    else
        image.replaceStreamData(bytes(pic), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());

    const double w = pic.pageWidth();
    const double h = pic.pageHeight();
    // PDF draws an image into the unit square, so the matrix scales it to the page size. The q and
    // Q pair keeps that scaling from reaching other content.
    const std::string content = "q " + num(w) + " 0 0 " + num(h) + " 0 0 cm /Im0 Do Q\n";
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Im0", image);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);

    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", rectangle(0, 0, w, h));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
    if (m_thumbnails) {
        const QImage thumb = pic.thumbnail(kThumbnailSide);
        if (!thumb.isNull()) {
            std::string rgb;
            rgb.reserve(size_t(thumb.width()) * size_t(thumb.height()) * 3);
            // Rows are copied one by one because QImage pads them to 4 bytes: at width 101 a row
            // has 303 bytes of pixels in 304. The thumbnail has to arrive as 3 bytes per pixel.
            for (int y = 0; y < thumb.height(); ++y)
                rgb.append(reinterpret_cast<const char*>(thumb.constScanLine(y)), size_t(thumb.width()) * 3);
            QPDFObjectHandle t = QPDFObjectHandle::newStream(&pdf, rgb);
            QPDFObjectHandle td = t.getDict();
            td.replaceKey("/Width", QPDFObjectHandle::newInteger(thumb.width()));
            td.replaceKey("/Height", QPDFObjectHandle::newInteger(thumb.height()));
            td.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
            td.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            page.replaceKey("/Thumb", t);
        }
    }
    // The picture's own turn and the requested one are added before folding: 270 + 180 = 450
    // becomes 90. The samples stay unturned and the viewer applies /Rotate.
    const int rotate = normalizeTurn(pic.turn() + turn);
    if (rotate)
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    // The page was appended, so it is the last one. The rectangle is that of the unturned page,
    // and the layer is turned to match /Rotate.
    if (text)
        placeTextLayer(pageCount() - 1, *text, QRectF(0, 0, w, h), rotate, true);
}

void PdfBuilder::addSourcePage(const std::shared_ptr<QPDF>& source, int pageNo, int turn,
                               const PdfTextLayer* text) {
    auto pages = QPDFPageDocumentHelper(*source).getAllPages();
    // Page numbers start at 1.
    if (pageNo < 1 || pageNo > int(pages.size()))
        throw PalimpError(palimp::kParamError, QStringLiteral("no page %1 in the PDF").arg(pageNo));
    // qpdf may fetch copied stream data from the source as late as the write, so the source must
    // live as long as the builder.
    if (source != m_pdf)
        m_sources.push_back(source);
    QPDFPageDocumentHelper(*m_pdf).addPage(pages[size_t(pageNo - 1)], false);
    // Fetched again because addPage may insert a copy; rotating or drawing on pages[] would then
    // change the source instead.
    auto added = QPDFPageDocumentHelper(*m_pdf).getAllPages().back();
    const int t = normalizeTurn(turn);
    // The turn is relative: a page already at 90 turned by 90 ends at 180. The text below
    // therefore reads /Rotate after this step.
    if (t)
        added.rotatePage(t, true);
    if (text) {
        QPDFObjectHandle rot = added.getAttribute("/Rotate", false);
        const int shown = rot.isInteger() ? normalizeTurn(rot.getIntValueAsInt()) : 0;
        // A crop box need not start at the origin, so its corner is passed on along with its size.
        const auto box = added.getCropBox().getArrayAsRectangle();
        placeTextLayer(pageCount() - 1, *text, QRectF(box.llx, box.lly, box.urx - box.llx, box.ury - box.lly),
                       shown, false);
    }
}

// Draws the first page of the text PDF on the given page as a form object. A layer without pages
// or with an empty box is skipped silently, leaving the page without text.
void PdfBuilder::placeTextLayer(int pageIndex, const PdfTextLayer& text, const QRectF& rect, int turn,
                                bool under) {
    auto layerPages = QPDFPageDocumentHelper(*text.pdf).getAllPages();
    if (layerPages.empty())
        return;
    QPDFObjectHandle form = layerPages.front().getFormXObjectForPage(true);
    const auto bbox = form.getDict().getKey("/BBox").getArrayAsRectangle();
    const QRectF box(bbox.llx, bbox.lly, bbox.urx - bbox.llx, bbox.ury - bbox.lly);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    // Held for the same reason as a source page: the copied form may still read from its document
    // during the write.
    m_sources.push_back(text.pdf);
    QPDFObjectHandle local = m_pdf->copyForeignObject(form);

    auto page = QPDFPageDocumentHelper(*m_pdf).getAllPages()[size_t(pageIndex)];
    QPDFObjectHandle xobjects = pageXObjects(page);
    const QString name = freeName(xobjects, "QlrText");
    xobjects.replaceKey(name.toStdString(), local);
    const std::string draw =
        "q " + cm(textLayerMatrix(box, rect, turn)) + " " + name.toStdString() + " Do Q\n";
    // Under a picture, the layer is put in front of the existing content, so the picture is
    // painted over it.
    if (under) {
        page.addPageContents(QPDFObjectHandle::newStream(m_pdf.get(), draw), true);
    } else {
        // The page's own content may leave the graphics state changed; wrap it first.
        page.addPageContents(QPDFObjectHandle::newStream(m_pdf.get(), "q\n"), true);
        // The order becomes q, the page's content, Q, layer. The line break before Q keeps it from
        // running into the last word of that content.
        page.addPageContents(QPDFObjectHandle::newStream(m_pdf.get(), "\nQ\n" + draw), false);
    }
}

int PdfBuilder::pageCount() const {
    return int(QPDFPageDocumentHelper(*m_pdf).getAllPages().size());
}

bool PdfBuilder::hasOriginMark(QPDF& pdf) {
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    return info.isDictionary() && info.hasKey(kOriginKey);
}

// Completes the document information and saves under a temporary name, which replaces path as the
// last step. Until that rename the old file is untouched, and each failure handled below removes
// the temporary one.
void PdfBuilder::write(const QString& path, bool mark) {
    QPDFObjectHandle trailer = m_pdf->getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = m_pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    const std::string date = PdfStamp::pdfDate(PdfStamp::now()).toStdString();
    const std::string producer =
        (Folders::applicationName() + QLatin1Char(' ') + Folders::applicationVersion()).toStdString();
    if (m_new) {
        info.replaceKey("/Creator",
                        QPDFObjectHandle::newUnicodeString(Folders::applicationName().toStdString()));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(date));
    }
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(producer));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(date));
    // With mark false, a mark the document already carries stays.
    if (mark)
        info.replaceKey(kOriginKey, QPDFObjectHandle::newUnicodeString(producer));

    const QFileInfo target(path);
    // Created in the target's own folder because rename cannot cross file systems.
    QByteArray temp = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                        QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        throw PalimpError(writeErrorFromErrno(errno),
                          QStringLiteral("cannot create a file beside %1").arg(path));
    struct stat st {};
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    // mkstemp creates the file with mode 0600. An existing target passes on its permission bits; a
    // new one gets 0644.
    fchmod(fd, ::stat(finalName.constData(), &st) == 0 ? (st.st_mode & 0777) : 0644);
    FILE* fp = fdopen(fd, "wb");
    if (!fp) {
        // Saved first, as close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.constData());
        throw PalimpError(writeErrorFromErrno(err), QStringLiteral("cannot open %1").arg(path));
    }
    // From here fp owns fd, so fclose is the one way to close it. The code is passed in by value
    // before the cleanup can change errno.
    auto fail = [&](int err, const QString& what) {
        std::fclose(fp);
        ::unlink(temp.constData());
        throw PalimpError(writeErrorFromErrno(err), what);
    };
    try {
        QPDFWriter writer(*m_pdf);
        // The false keeps qpdf from closing fp, which is still needed for the flush and sync
        // below.
        writer.setOutputFile(temp.constData(), fp, false);
        // Streams that are already encoded keep their bytes, JPEG data included, while the next
        // setting compresses the plain ones.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        // With a fixed stamp the file ID is derived from the content, so the same input can give
        // the same bytes again.
        if (PdfStamp::isFixed())
            writer.setDeterministicID(true);
        writer.write();
    } catch (const PalimpError&) {
        std::fclose(fp);
        ::unlink(temp.constData());
        throw;
    } catch (const std::bad_alloc&) {
        std::fclose(fp);
        ::unlink(temp.constData());
        throw;
    } catch (const std::exception& e) {
        // qpdf may throw without a failed system call, so an errno of 0 is replaced by EIO.
        fail(errno ? errno : EIO,
             QStringLiteral("cannot write %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
    // fflush empties the C library's buffer into the kernel and fsync then sends it to disk. Both
    // come before the rename, or a crash could leave an incomplete file under the final name.
    if (std::fflush(fp) != 0 || ::fsync(fd) != 0)
        fail(errno, QStringLiteral("cannot flush %1").arg(path));
    // Does not use fail(), because fp may not be closed a second time even when fclose reports an
    // error.
    if (std::fclose(fp) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        throw PalimpError(writeErrorFromErrno(err), QStringLiteral("cannot close %1").arg(path));
    }
    if (::rename(temp.constData(), finalName.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        throw PalimpError(writeErrorFromErrno(err), QStringLiteral("cannot rename into %1").arg(path));
    }
}

} // namespace qlr
