/*
 * Checks appending one PDF to another, on success and on refusal. Each test gets a fresh folder
 * with a two-page doc.pdf and a one-page more.pdf, built by the exporter from three different
 * JPEGs. Success is judged by page order, image bytes and the origin mark; refusal by the return
 * code and by files and folder listing staying as they were.
 */
#include "FoliumUtility.h"
#include "PalimpExport.h"
#include "PalimpFixtures.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qlr::test;

namespace {

class PdfAppendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Widths of 100, 120 and 140 and differing colours make the three JPEGs unlike each other,
        // so a swapped or repeated page shows up in a byte comparison.
        for (int i = 0; i < 3; ++i) {
            jpegs << jpegBytes(100 + 20 * i, 80, 72, QColor(30 * i, 200, 50));
            writeFile(path(QStringLiteral("%1.jpg").arg(i)), jpegs.back());
        }
        ASSERT_EQ(
            qlr::PalimpExport::ExportToPDFNA({path("0.jpg"), path("1.jpg")}, 2, path("doc.pdf"), 0, 0, 0, {}),
            0);
        ASSERT_EQ(qlr::PalimpExport::ExportToPDFNA({path("2.jpg")}, 1, path("more.pdf"), 0, 0, 0, {}), 0);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QList<QByteArray> jpegs;
};

TEST_F(PdfAppendTest, AppendedPdfKeepsItsPagesAndTheSourceIsUnchanged) {
    const QByteArray source = readFile(path("more.pdf"));
    ASSERT_EQ(qlr::PalimpExport::AddToPDFNA(path("doc.pdf"), path("more.pdf"), {}), 0);
    ASSERT_EQ(pageCountOf(path("doc.pdf")), 3);
    // The target's two pages come first and the appended one last. Equal raw data also shows that
    // no JPEG was encoded again.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(imageStreamOf(path("doc.pdf"), i), jpegs[i]);
    EXPECT_EQ(readFile(path("more.pdf")), source);
    EXPECT_TRUE(FoliumUtility::checkPDFQueryOriginalAtStringPath(path("doc.pdf")));
    // The filter matches .pdf anywhere in a name, so a leftover such as doc.pdf.tmp would show up
    // here as well.
    EXPECT_EQ(folderEntries(dir.path()).filter(QStringLiteral(".pdf")), QStringList({"doc.pdf", "more.pdf"}));

    // A PDF appended to itself doubles.
    ASSERT_EQ(qlr::PalimpExport::AddToPDFNA(path("more.pdf"), path("more.pdf"), {}), 0);
    EXPECT_EQ(pageCountOf(path("more.pdf")), 2);
}

TEST_F(PdfAppendTest, AppendThatCannotBeDoneLeavesBothFilesByteIdentical) {
    const QByteArray doc = readFile(path("doc.pdf"));
    // The cut takes away the end of the file, where a PDF keeps the position of its
    // cross-reference table.
    writeFile(path("cut.pdf"), doc.left(doc.size() - 200));
    writeFile(path("text.pdf"), "plain text, not a PDF\n");
    // The user password is not empty, so the file cannot be opened without it.
    runTool("qpdf", {"--encrypt", "user", "owner", "256", "--", path("doc.pdf"), path("locked.pdf")});
    struct Case {
        const char* name;
        QString target, appended;
        int code;
    };
    // The code depends on what is wrong, not on which side it is: -39 for an unreadable PDF, -54
    // for an encrypted one, -43 for a missing one.
    const Case cases[] = {
        {"truncated target", path("cut.pdf"), path("more.pdf"), -39},
        {"target not a PDF", path("text.pdf"), path("more.pdf"), -39},
        {"encrypted target", path("locked.pdf"), path("more.pdf"), -54},
        {"missing target", path("none.pdf"), path("more.pdf"), -43},
        {"truncated source", path("doc.pdf"), path("cut.pdf"), -39},
        {"encrypted source", path("doc.pdf"), path("locked.pdf"), -54},
        {"source not a PDF", path("doc.pdf"), path("text.pdf"), -39},
        {"missing source", path("doc.pdf"), path("none.pdf"), -43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty array stands for a missing file and switches off the content check below; the
        // files that do exist here all have content.
        const QByteArray target = QFileInfo::exists(c.target) ? readFile(c.target) : QByteArray();
        const QByteArray appended = QFileInfo::exists(c.appended) ? readFile(c.appended) : QByteArray();
        const QStringList before = folderEntries(dir.path());
        EXPECT_EQ(qlr::PalimpExport::AddToPDFNA(c.target, c.appended, {}), c.code);
        if (!target.isEmpty()) {
            EXPECT_EQ(readFile(c.target), target);
        }
        if (!appended.isEmpty()) {
            EXPECT_EQ(readFile(c.appended), appended);
        }
        // This also catches a missing target being created or a temporary file left behind.
        EXPECT_EQ(folderEntries(dir.path()), before);
    }
}

TEST_F(PdfAppendTest, ReadOnlyTargetIsNotReplaced) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write read-only files";
    const QByteArray doc = readFile(path("doc.pdf"));
    // The folder stays writable, so a new file could still be renamed over doc.pdf. The append has
    // to refuse because of the file's own mode.
    chmod(QFile::encodeName(path("doc.pdf")).constData(), 0444);
    EXPECT_NE(qlr::PalimpExport::AddToPDFNA(path("doc.pdf"), path("more.pdf"), {}), 0);
    EXPECT_EQ(readFile(path("doc.pdf")), doc);
    QDir().mkdir(path("ro"));
    QFile::copy(path("more.pdf"), path("ro/x.pdf"));
    // The copy has to be in place before the folder loses its write permission, since no entry can
    // be added afterwards.
    chmod(QFile::encodeName(path("ro")).constData(), 0555);
    const QByteArray x = readFile(path("ro/x.pdf"));
    EXPECT_EQ(qlr::PalimpExport::AddToPDFNA(path("ro/x.pdf"), path("more.pdf"), {}), -1010);
    EXPECT_EQ(readFile(path("ro/x.pdf")), x);
    EXPECT_EQ(folderEntries(path("ro")), QStringList{"x.pdf"});
    // Write permission has to come back, or the temporary folder could not delete x.pdf during its
    // cleanup.
    chmod(QFile::encodeName(path("ro")).constData(), 0755);
}

} // namespace
