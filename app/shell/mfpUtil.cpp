/*
 * Gathers the shell's file and process helpers: free file names, renaming, folder and disk checks,
 * name trimming, and the search for applications and processes. The numbered names all rest on
 * isSeqStemTaken, and the Str255 functions convert their arguments and then use the same search.
 * Finding a name does not reserve it; createSeqFile and createUniqueFile also create the file. The
 * AESend functions read their folder from gMFPGlobal, so it has to be filled in before they are
 * called.
 */
#include "mfpUtil.h"

#include "mfpAlert.h"

#include "AtomicFile.h"
#include "DefaultApplication.h"
#include "Folders.h"
#include "MFPGlobal.h"
#include "mfpAnalyzeArgument.h"
#include "mfpStr.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr OSErr kFileNotFound = -43;
// Also the result when the search for a numbered name runs out of candidates.
constexpr OSErr kDuplicateName = -48;
constexpr int kMaxPathBytes = 823;

// A number is used up when a file with one of these extensions has it, so a JPEG and a PDF do not
// end up sharing a stem.
constexpr std::array<const char*, 7> kTakenExtensions{".jpg", ".jpeg", ".tif", ".tiff",
                                                      ".pct", ".bmp",  ".pdf"};

// lstat looks at the link itself, so a symbolic link whose target is gone still counts as an
// existing name.
bool existsNoFollow(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString bytesOf(const Str255& s) {
    return QString::fromUtf8(s.bytes(), s.length());
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives an empty string, which joinPath reads as
// the current folder.
QString folderOf(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? (slash == 0 ? QStringLiteral("/") : QString()) : path.left(slash);
}

QString nameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name; // a relative path names the current folder
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The name after a round trip through a Str255 file name.
QString roundTrip(const QString& name) {
    Str255 p;
    mfp_Str_NSStr2PStr(name, p);
    return mfp_Str_Path2NSStr(p);
}

OSErr seqNameInto(const QString& folder, const QString& base, const QString& extension, Str255& out) {
    const QString name = qlr::findSeqFileName(folder, base, extension);
    if (name.isEmpty()) {
        // The output is cleared on failure, so no earlier name in it can be taken for a result.
        out.clear();
        return kDuplicateName;
    }
    mfp_Str_NSStr2Path(name, out);
    return 0;
}

QString localizedImageBase() {
    // qtTrId returns the id itself when no translation is loaded, so the base is then "IMG".
    return qtTrId("IMG");
}

} // namespace

namespace qlr {

// The number is padded to 4, 8 or 12 digits by its size: for the base "IMG", 0 gives "IMG", 7
// gives "IMG_0007", 12345 gives "IMG_00012345" and 100000000 gives "IMG_000100000000".
QString seqFileStem(const QString& base, uint32_t n) {
    if (n == 0)
        return base;
    const int width = n <= 9999u ? 4 : (n <= 99999999u ? 8 : 12);
    return base + QLatin1Char('_') + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The wanted extension is tested first because it need not be in the list. With "IMG.pdf" in the
// folder, "IMG" is taken for ".jpg" too, and the search moves on to "IMG_0001.jpg".
bool isSeqStemTaken(const QString& folder, const QString& stem, const QString& extension) {
    const QString at = joinPath(folder, stem);
    if (existsNoFollow(at + extension))
        return true;
    for (const char* ext : kTakenExtensions) {
        if (existsNoFollow(at + QLatin1String(ext)))
            return true;
    }
    return false;
}

QString findSeqFileName(const QString& folder, const QString& base, const QString& extension,
                        uint32_t maxCandidates) {
    // The limit is included, and the counter is 64 bits wide because a 32-bit one would wrap to 0
    // at the largest limit and never end the loop.
    for (uint64_t n = 0; n <= maxCandidates; ++n) {
        const QString stem = seqFileStem(base, static_cast<uint32_t>(n));
        if (!isSeqStemTaken(folder, stem, extension))
            return stem + extension;
    }
    return {};
}

QString createSeqFile(const QString& folder, const QString& base, const QString& extension,
                      uint32_t maxCandidates) {
    for (uint64_t n = 0; n <= maxCandidates; ++n) {
        const QString stem = seqFileStem(base, static_cast<uint32_t>(n));
        if (isSeqStemTaken(folder, stem, extension))
            continue;
        const QString path = joinPath(folder, stem + extension);
        if (qlr::createFileExclusively(path))
            return path;
        // EEXIST means someone else made the file after the test above, so the next number is
        // tried. Another error, such as a missing permission, would likely repeat for each
        // candidate, so the search stops. errno has to be read before another call can change it.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// mkostemps replaces the six X characters in place and creates the file, so the name is reserved
// when this returns. It needs the suffix length to find them: seed 255 with ".tmp" starts as
// "ffXXXXXX.tmp". The empty file stays on disk and belongs to the caller.
QString createUniqueFile(const QString& folder, uint32_t seed, const QString& suffix) {
    QByteArray templ =
        QFile::encodeName(joinPath(folder, QString::number(seed, 16) + QStringLiteral("XXXXXX")));
    const QByteArray suffixBytes = QFile::encodeName(suffix);
    templ += suffixBytes;
    const int fd = ::mkostemps(templ.data(), static_cast<int>(suffixBytes.size()), O_CLOEXEC);
    if (fd < 0)
        return {};
    ::close(fd);
    return QFile::decodeName(templ);
}

// Returns the key of the message to show, or an empty string when the folder can be used. A path
// that does not exist is an error only with mustExist, but one that exists and is not a folder is
// always refused.
QString checkFilePathMessage(const QString& path, bool mustExist) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0)
        return mustExist ? QStringLiteral("IDS_ERROR9_MSG_10") : QString();
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("IDS_ERROR9_MSG_10");
    // Just one permission class counts, as in the system's own check: the owner is judged by the
    // owner bit even if the group bit would allow writing.
    mode_t bit = S_IWOTH;
    if (st.st_uid == ::geteuid()) {
        bit = S_IWUSR;
    } else {
        gid_t groups[256];
        const int count = ::getgroups(256, groups);
        // The effective group is compared separately, because getgroups need not include it in its
        // list.
        bool member = st.st_gid == ::getegid();
        for (int i = 0; i < count && !member; ++i)
            member = groups[i] == st.st_gid;
        if (member)
            bit = S_IWGRP;
    }
    if ((st.st_mode & bit) == 0)
        return QStringLiteral("IDS_ERROR4_MSG_3");
    // The mode bits allow writing but the system still refuses, as on a read-only mount, hence a
    // different message from the one above.
    if (::access(native.constData(), W_OK) != 0)
        return QStringLiteral("IDS_ERROR4_MSG_8");
    return {};
}

// Reads up to three numbers, starting at the first digit; what is missing stays 0. "v2.10b3.5"
// gives 2, 10 and 5, because each part ends at its first non-digit. An empty part ends the
// reading, so "3..4" gives 3, 0 and 0. Null outputs are skipped.
void parseVersionTriplet(const QString& text, int* major, int* minor, int* patch) {
    int v[3] = {0, 0, 0};
    const int start = static_cast<int>(
        std::find_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) - text.begin());
    const QStringList parts = text.mid(start).split(QLatin1Char('.'));
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        QString digits;
        for (QChar c : parts.at(i)) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        if (digits.isEmpty())
            break;
        v[i] = digits.toInt();
    }
    if (major)
        *major = v[0];
    if (minor)
        *minor = v[1];
    if (patch)
        *patch = v[2];
}

} // namespace qlr

OSErr mfp_Util_GetSeqFileName(const QString& folder, const Str255& base, const Str255& extension,
                              Str255& out) {
    return seqNameInto(folder, mfp_Str_Path2NSStr(base), bytesOf(extension), out);
}

QString mfp_Util_GetSeqFileNameReal(const QString& folder, const Str255& base, const Str255& extension) {
    const QString name = qlr::findSeqFileName(folder, mfp_Str_Path2NSStr(base), bytesOf(extension));
    return name.isEmpty() ? QString() : name;
}

QString mfp_Util_NSGetDocumentFileNameForPCSave(const QString& folder, const QString& base,
                                                const QString& extension) {
    // The folder is searched with the base as it looks after the Str255 round trip, but the
    // returned name is built from the caller's own base with the number found.
    const QString checked = roundTrip(base);
    for (uint64_t n = 0; n <= 4294967294u; ++n) {
        if (!qlr::isSeqStemTaken(folder, qlr::seqFileStem(checked, static_cast<uint32_t>(n)), extension))
            return qlr::seqFileStem(base, static_cast<uint32_t>(n)) + extension;
    }
    return {};
}

OSErr mfp_Util_GetSeqFileNameForMemCard(const QString& sourceFile, const QString& destFolder, QString& out) {
    out.clear();
    const QString name = nameOf(sourceFile);
    if (name.isEmpty())
        return kFileNotFound;
    // A dot in first place does not start an extension: ".profile" is all stem, while "a.tar.gz"
    // splits into "a.tar" and ".gz".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    if (stem.size() > 64) {
        stem.truncate(64);
        // The cut at 64 UTF-16 units can fall inside a surrogate pair; the lone first half is
        // dropped, leaving 63 units.
        if (stem.back().isHighSurrogate())
            stem.chop(1);
    }
    out = qlr::findSeqFileName(destFolder, stem, extension);
    return out.isEmpty() ? kDuplicateName : OSErr(0);
}

OSErr mfp_Util_GetDocumentFileNameForAESend(Str255& out, const Str255& extension) {
    return seqNameInto(gMFPGlobal.todayDir.url, localizedImageBase(), bytesOf(extension), out);
}

OSErr mfp_Util_GetDocumentFileNameForAESend2(Str255& out, const Str255& extension) {
    return seqNameInto(gMFPGlobal.sendWorkDir.url, localizedImageBase(), bytesOf(extension), out);
}

// The base is converted to a QString before the search begins, so the same Str255 can take the
// result. On failure the caller's base is therefore lost, since the output is cleared.
OSErr mfp_Util_GetDocumentFileNameForAESend3(Str255& baseAndOut, const Str255& extension) {
    return seqNameInto(gMFPGlobal.sendWorkDir.url, mfp_Str_Path2NSStr(baseAndOut), bytesOf(extension),
                       baseAndOut);
}

OSErr mfp_Util_GetDocumentFileNameForAESend4(Str255& baseAndOut, const Str255& extension) {
    return seqNameInto(gMFPGlobal.todayDir.url, mfp_Str_Path2NSStr(baseAndOut), bytesOf(extension),
                       baseAndOut);
}

// Looks at no folder: uniqueness rests on the 64 random bits, written as 16 hex digits after the
// seed.
void mfp_Util_MakeUniqueFileName(Str255& out, uint32_t seed, const Str255& suffix) {
    const quint64 random = QRandomGenerator::system()->generate64();
    const QString stem =
        QString::number(seed, 16) + QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0'));
    // The suffix is kept whole; the random part is what gives way when the two exceed 255 bytes.
    const QByteArray stemBytes = stem.toUtf8();
    const std::string_view suffixView = suffix.view();
    // Bytes left for the stem: a 4-byte suffix leaves 251, enough for all of it, while a 250-byte
    // suffix leaves 5, so seed 255 keeps "ff" and three random digits.
    const std::size_t room = 255 - std::min<std::size_t>(255, suffixView.size());
    std::string name(qlr::utf8Prefix({stemBytes.constData(), static_cast<size_t>(stemBytes.size())}, room));
    name.append(suffixView);
    out.assign(name);
}

// Renames within the old folder, taking only the name part from newPath. If the first try fails, a
// second one uses a free numbered name, searched for in the folder of newPath. Returns the new
// path; an empty result means nothing was renamed, either because the name was already right or
// because both tries failed.
QString mfp_Util_RenameFile(const QString& oldPath, const QString& newPath) {
    const QString oldFolder = folderOf(oldPath);
    const QString oldName = nameOf(oldPath);
    const QString newFolder = folderOf(newPath);
    QString wanted = roundTrip(nameOf(newPath));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (oldName == wanted)
            return {};
        const QString target = joinPath(oldFolder, wanted);
        if (qlr::renameNoReplace(oldPath, target))
            return target;
        if (attempt == 1)
            break;
        Str255 name, stem, digits, extension;
        mfp_Str_NSStr2PStr(wanted, name);
        mfp_Str_SplitScanFileName(name, stem, digits, extension);
        QString stemText = mfp_Str_Path2NSStr(stem);
        // seqFileStem puts its own underscore before the number, so one left here would be
        // doubled.
        if (stemText.endsWith(QLatin1Char('_')))
            stemText.chop(1);
        Str255 stemP;
        mfp_Str_NSStr2Path(stemText, stemP);
        wanted = mfp_Util_GetSeqFileNameReal(newFolder, stemP, extension);
        if (wanted.isEmpty())
            break;
    }
    return {};
}

// With both paths equal, a rename happens only if the Str255 round trip changes the name.
QString mfp_Util_RenameFile2(const QString& path) {
    return mfp_Util_RenameFile(path, path);
}

uint64_t mfp_Util_GetDiskFreeBytes(const QString& path) {
    struct statvfs vfs {};
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &vfs) != 0)
        return 0;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened
    // first so that the product is not cut to 32 bits.
    return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

// The shift turns bytes into whole MiB, rounded down: 209715200 bytes is 200 and passes, one byte
// less is 199 and fails.
bool mfp_Util_validateFreeBytesForMFP() {
    // An unmeasurable volume has 0 bytes free, so it fails the check.
    return (mfp_Util_GetDiskFreeBytes(QStringLiteral("/")) >> 20) >= 200;
}

bool mfp_Util_CheckFilePath(const QString& path, bool mustExist, QWidget* window,
                            const std::function<void(const QString&, QWidget*)>& alert) {
    // An empty key means the path passed. Otherwise the message goes to the caller's alert
    // function if there is one, and to the standard alert if not; false is returned either way.
    const QString key = qlr::checkFilePathMessage(path, mustExist);
    if (key.isEmpty())
        return true;
    if (alert)
        alert(key, window);
    else
        mfp_Alert_StdOkAlert_ResStr(2, key, {}, window);
    return false;
}

bool mfp_Util_ValidateFilePathLen(const QString& path) {
    // Measured in encoded bytes, so a non-ASCII character can count more than once. A null path
    // passes.
    return path.isNull() || QFile::encodeName(path).size() <= kMaxPathBytes;
}

// Shortens path by one component at a time until it is as long as folder, then compares. "/a/b/c"
// reaches "/a" and matches, whereas "/ab" shrinks to "/" and does not, so a shared beginning is
// not enough. A folder counts as its own child. The comparison is on text alone: links and ".."
// are not resolved, and folder should carry no trailing slash unless it is the root.
bool mfp_Util_IsChildFolder(const QString& path, const QString& folder) {
    if (path.isNull() || folder.isNull())
        return false;
    QString p = path;
    while (!p.isEmpty() && p.size() >= folder.size()) {
        if (p.size() == folder.size())
            return p == folder;
        // Drop the last component; a path that cannot get shorter ends the walk.
        QString shorter = p;
        while (shorter.size() > 1 && shorter.endsWith(QLatin1Char('/')))
            shorter.chop(1);
        const int slash = shorter.lastIndexOf(QLatin1Char('/'));
        shorter =
            slash < 0 ? QString(QLatin1String("")) : (slash == 0 ? QStringLiteral("/") : shorter.left(slash));
        if (shorter == p)
            return false;
        p = shorter;
    }
    return false;
}

int mfp_Util_GetNumBytesOfNSString(const QString& text) {
    // This counts UTF-16 units, not encoded bytes: "é" gives 1.
    return static_cast<int>(text.size());
}

QString mfp_Util_TrimFileName(const QString& text, int budget) {
    // A unit costs at most 2, so a text this short fits without counting.
    if (text.size() < budget / 2)
        return text;
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        // ASCII costs 1 and anything else 2, with a surrogate pair charged once and kept whole.
        // With a budget of 5, "aéüd" costs 1, 3, 5 and then 6, so "aéü" is returned.
        const int cost = text.at(end).unicode() < 0x80 ? 1 : 2;
        if (used + cost > budget)
            break;
        used += cost;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString mfp_Util_PickupFileNameFromPathNSStr(const QString& path) {
    // The path is cut before the last slash is looked for, so for a longer path the name comes
    // from the part that was kept.
    const QString head = qlr::cutToUtf8Bytes(path, 2000);
    return head.mid(head.lastIndexOf(QLatin1Char('/')) + 1);
}

// Works out which file kinds can be offered and corrects the current choice to fit. If JPEG and
// PDF are found and the sheet type is 5, the list 0, 3 shrinks to 3, jpegDropped is set, kinds
// becomes 3, 0, 0 with a count of 1, and a current kind of 0 changes to 3. Returns 0 and changes
// nothing when a required pointer is null.
int mfp_Util_GetCheckedSupportFiles(qlr::SupportFilesTask* task, int operation, int* kinds, int* count,
                                    int* currentKind, bool* jpegDropped, const qlr::ApplInfoLookup& lookup) {
    if (!task || !kinds || !count || !currentKind || !jpegDropped)
        return 0;
    *jpegDropped = false;
    // The incoming count is held to 0 to 3 before it is used as a length.
    std::vector<int> list(kinds, kinds + std::clamp(*count, 0, 3));
    if (operation == 3 && lookup) {
        for (int i = 0; i < 10; ++i) {
            bool enabled = false;
            FourCC types[3] = {0, 0, 0};
            if (task->applicationList[i] == 0 || !lookup(task->applicationList[i], &enabled, types) ||
                !enabled)
                continue;
            // This stores the slot index, not the application's id. The first enabled application
            // found decides, and its types replace the incoming list even if none of them is
            // recognised.
            task->curApplicationID = static_cast<int16_t>(i);
            list.clear();
            for (FourCC t : types) {
                if (t == makeFourCC("JPEG"))
                    list.push_back(0);
                else if (t == makeFourCC("TIFF"))
                    list.push_back(1);
                else if (t == makeFourCC("PICT"))
                    list.push_back(2);
                else if (t == makeFourCC("PDF "))
                    list.push_back(3);
                else if (t == makeFourCC("PDFM"))
                    list.push_back(4);
            }
            break;
        }
    }
    if (task->sheetType == 5) {
        // remove only moves the kept entries forward, so an end that differs from the old one
        // shows that kind 0 was present. This must be tested before erase.
        const auto kept = std::remove(list.begin(), list.end(), 0);
        *jpegDropped = kept != list.end();
        list.erase(kept, list.end());
    }
    // Three entries are written whatever the count, so kinds needs room for three. Padding is 0,
    // which is also a valid kind, so readers must go by count.
    for (size_t i = 0; i < 3; ++i)
        kinds[i] = i < list.size() ? list[i] : 0;
    *count = static_cast<int>(list.size());
    // A choice that is no longer offered becomes the first one in the list, or -1 when the list is
    // empty.
    if (std::find(list.begin(), list.end(), *currentKind) == list.end())
        *currentKind = list.empty() ? -1 : list.front();
    return 1;
}

int mfp_Util_GetCheckedSupportFiles(ScanActionInfo* task, int operation, int* kinds, int* count,
                                    int* currentKind, bool* jpegDropped, const qlr::ApplInfoLookup& lookup) {
    if (!task)
        return 0;
    // Copies the needed fields into the smaller task type so both overloads share one set of
    // rules; only the chosen slot is copied back.
    qlr::SupportFilesTask view;
    std::copy(std::begin(task->applicationList), std::end(task->applicationList),
              std::begin(view.applicationList));
    view.curApplicationID = task->curApplicationID;
    view.sheetType = task->scanInfo.sheetType;
    const int result =
        mfp_Util_GetCheckedSupportFiles(&view, operation, kinds, count, currentKind, jpegDropped, lookup);
    task->curApplicationID = view.curApplicationID;
    return result;
}

// Takes "pdf" or ".pdf" and goes from extension to MIME type, to the default application's id, to
// its display name.
QString mfp_Util_GetAppNameByExtention(const char* extension) {
    if (!extension)
        return {};
    QString ext = QString::fromUtf8(extension);
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    const QString id =
        qlr::DefaultApplication::desktopIdForMimeType(qlr::DefaultApplication::mimeTypeForExtension(ext));
    const QString name = qlr::DefaultApplication::displayName(id);
    return name.isEmpty() ? QString() : name;
}

// Finds a process that runs the same executable as this one, by comparing the /proc links. The
// lowest pid wins, and that can be the calling process itself.
bool mfp_Util_FindProcess(FourCC signature, qint64* pid) {
    if (signature != kQuilloraSignature) // only our own processes carry a signature here
        return false;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::vector<qint64> pids;
    for (const QString& e : entries) {
        bool ok = false;
        const qint64 n = e.toLongLong(&ok);
        if (ok)
            pids.push_back(n);
    }
    // Sorted as numbers, since the folder lists names as text, where "10" comes before "9".
    std::sort(pids.begin(), pids.end());
    for (qint64 n : pids) {
        // A link that cannot be read gives an empty string; without the test on self, two
        // unreadable links would look equal.
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(n)).symLinkTarget() == self && !self.isEmpty()) {
            if (pid)
                *pid = n;
            return true;
        }
    }
    return false;
}

// Asks the desktop's file manager over D-Bus to show the item selected, waiting up to 3 seconds
// for its reply. If that fails, the folder is opened without a selection: the item itself when it
// is a folder, otherwise its parent.
OSErr mfp_Util_OpenSelectionByFinder_FSRef(const QString& path) {
    if (path.isEmpty() || !existsNoFollow(path))
        return kFileNotFound;
    const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{url} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return 0;
    const QString folder = QFileInfo(path).isDir() ? path : folderOf(QFileInfo(path).absoluteFilePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) ? OSErr(0) : kFileNotFound;
}

void mfp_Util_GetVersionFromPSN(qint64 pid, int* major, int* minor, int* patch) {
    // Only this process's own version is known here; another pid gives an empty text, which parses
    // to 0, 0, 0.
    const QString version =
        pid == static_cast<qint64>(::getpid()) ? qlr::Folders::applicationVersion() : QString();
    qlr::parseVersionTriplet(version, major, minor, patch);
}

// Searches the executable path for the desktop's mail helper. out may be null and is left as it
// was when nothing is found.
OSErr mfp_Util_FindBySystemPath_FSRef(QString* out) {
    const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (mailer.isEmpty())
        return kFileNotFound;
    if (out)
        *out = mailer;
    return 0;
}

OSErr mfp_Util_SearchMailApplication() {
    return kFileNotFound;
}

QString mGetPrinterHardThemePath() {
    return {};
}
