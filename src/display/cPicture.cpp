/*
 * Turns a picture's name or path into a decoded image, a thumbnail and file dates, and reads and
 * writes the XML block that refers to it. Decoding runs through load(), which finds the file,
 * records its names and dates and makes the thumbnail, but returns the full image without holding
 * it. pict() and checkUpdatePicture() hand that image to PictureMemory under memory_, while open()
 * discards it. current() looks at pct first and then in PictureMemory; when both are null, pict()
 * decodes again.
 */
#include "display/cPicture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cmath>

#include "display/PictureMemory.h"
#include "display/XmlBlock.h"
#include "platform/PlainName.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/ProjectPictures.h"
#include "shell/UserDialogs.h"

namespace {

// Seconds from 1 January 1904 to 1 January 1970.
constexpr double secondsBefore1970 = 2082844800.0;

double seconds1904(const QDateTime& t) {
    // The UTC offset is added so that the number reads as local time: midnight UTC on 1 January
    // 1970 in a zone one hour ahead gives 2082844800 + 3600.
    return double(t.toMSecsSinceEpoch()) / 1000.0 + double(t.offsetFromUtc()) + secondsBefore1970;
}

// Only regular files are read: a FIFO or a device named as a picture would block the reading
// for good.
QImage decode(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file, so size and thumbnail are those of the upright
    // picture.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

QString cPicture::libraryFile(const QString& name) {
    return fileInFolder(App().foPictures, name);
}

std::optional<cPicture::FileDates> cPicture::fileDates(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    FileDates d;
    const QDateTime birth = info.birthTime();
    d.created = birth.isValid() ? seconds1904(birth) : CreatedUnknown;
    d.modified = seconds1904(info.lastModified());
    return d;
}

QImage cPicture::makeThumbnail(const QImage& picture) {
    QImage t(ThumbWidth, ThumbHeight, QImage::Format_ARGB32);
    t.fill(Qt::transparent);
    const double W = picture.width();
    const double H = picture.height();
    if (W <= 0 || H <= 0)
        return t;
    // The smaller ratio lets both sides fit. For 400 x 400 it is min(0.3325, 0.25) = 0.25, which
    // gives 100 x 100 at x0 = 16, y0 = 0.
    const double s = std::min(ThumbWidth / W, ThumbHeight / H);
    const double w = std::round(W * s);
    const double h = std::round(H * s);
    const int x0 = int((ThumbWidth - w) / 2);
    const int y0 = int((ThumbHeight - h) / 2);
    QPainter p(&t);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x0, y0, w, h), picture, QRectF(0, 0, W, H));
    return t;
}

// Leaves thumb, names and dates alone; hasPicture() is false afterwards because it goes by
// pctSize.
void cPicture::dropPicture() {
    pct = QImage();
    pctSize = QSize(0, 0);
    PictureMemory::forget(&memory_);
}

QImage cPicture::current() const {
    // Although const, this counts as a use: find() moves the picture to the front.
    return pct.isNull() ? PictureMemory::find(&memory_) : pct;
}

void cPicture::pict(const QImage& picture) {
    dropPicture();
    pct = picture;
    pctSize = picture.size();
}

bool cPicture::open() {
    load();
    return hasPicture();
}

QImage cPicture::load() {
    if (datei.isEmpty()) {
        dropPicture();
        if (!name.isEmpty() && QFileInfo(App().foPictures).isDir()) {
            const QString file = libraryFile(name);
            if (!file.isEmpty()) {
                datei = file;
                isBibPict = true;
            }
        }
    }
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        const QFileInfo info(datei);
        the_displayname = info.fileName();
        name = info.fileName();
        // Dates are read before decoding, so a file rewritten meanwhile shows a different date at
        // the next check and is loaded again.
        if (const auto dates = fileDates(datei)) {
            created = dates->created;
            edited = dates->modified;
        }
        const QImage picture = decode(datei);
        // Dropped even when decoding failed, so that the size and picture of an earlier load do
        // not pass for the current file's.
        dropPicture();
        if (!picture.isNull()) {
            pctSize = picture.size();
            thumb = makeThumbnail(picture);
        }
        return picture;
    }
    // When datei is set but its file is gone, a picture still held stays usable.
    return current();
}

QImage cPicture::pict() {
    QImage picture = current();
    if (picture.isNull()) {
        picture = load();
        // A null picture is not stored, so a failed load is tried again on the next call.
        PictureMemory::keep(&memory_, picture);
    }
    if (picture.isNull())
        return pictNotFound();
    if (!isBibPict && checkUpdatePicture()) {
        // The picture was held a moment ago, so the check has normally kept the new decoding and
        // this finds it; null means the changed file could not be decoded.
        picture = current();
        if (picture.isNull())
            return pictNotFound();
    }
    return picture;
}

QImage cPicture::thumbnail() {
    if (thumb.isNull())
        open();
    if (thumb.isNull())
        return pictNotFound();
    return thumb;
}

bool cPicture::checkUpdatePicture() {
    if (datei.isEmpty())
        return false;
    const auto dates = fileDates(datei);
    if (!dates)
        return false;
    // An entry that never stored dates counts as changed.
    if (created && edited && *created == dates->created && *edited == dates->modified)
        return false;
    // A picture that was drawn lately is kept decoded anew; any other is decoded when drawn.
    const bool kept = !PictureMemory::find(&memory_).isNull();
    const QImage picture = load();
    if (kept)
        PictureMemory::keep(&memory_, picture);
    // Tells that a reload was tried, not that it succeeded.
    return true;
}

// pctSize is not set here, so a fresh entry has a thumbnail while hasPicture() is still false. The
// dates are those of the file now, so the thumbnail must match its present content: a later check
// would see no change.
void cPicture::open(const QImage& thumbnail, const QString& file) {
    thumb = thumbnail;
    datei = file;
    const QFileInfo info(file);
    the_displayname = info.fileName();
    name = info.fileName();
    if (const auto dates = fileDates(file)) {
        created = dates->created;
        edited = dates->modified;
    }
    isBibPict = true;
}

QString cPicture::displayname() const {
    if (!the_displayname.isEmpty())
        return the_displayname;
    if (!datei.isEmpty())
        return QFileInfo(datei).fileName();
    return name;
}

QString cPicture::save(const QString& documentFile) const {
    QString s = QStringLiteral("<cpicture>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("name"), Constant::maskForXML(name));
    if (!isBibPict && !datei.isEmpty()) {
        // For a document in /a/shows and a picture /a/pics/b.jpg this gives ../pics/b.jpg, which
        // open() joins to the document's folder and cleans back to /a/pics/b.jpg.
        const QString ref = documentFile.isEmpty()
                                ? QFileInfo(datei).absoluteFilePath()
                                : QFileInfo(documentFile).absoluteDir().relativeFilePath(datei);
        s += XmlBlock::line(QStringLiteral("datei"), XmlBlock::base64Lines(ref.toUtf8()));
    }
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cpicture>") + XmlBlock::lineEnd;
    return s;
}

// The element is passed by value but shares its nodes with the caller's, so the children are gone
// there too.
void cPicture::open(QDomElement node, const QString& documentFile) {
    if (node.isNull() || node.tagName().compare(QLatin1String("cpicture"), Qt::CaseInsensitive))
        return;
    while (node.hasChildNodes()) {
        QDomNode child = node.firstChild();
        const QDomElement c = child.toElement();
        if (!c.isNull()) {
            const QString tag = c.tagName().toLower();
            if (tag == QLatin1String("name")) {
                if (XmlBlock::hasContent(c))
                    name = XmlBlock::text(c);
            } else if (tag == QLatin1String("datei")) {
                if (XmlBlock::hasContent(c)) {
                    const QString ref =
                        QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(c)));
                    datei = ref.isEmpty()
                                ? QString()
                                : QDir::cleanPath(
                                      QFileInfo(documentFile).absoluteDir().absoluteFilePath(ref));
                }
            } else {
                xmladd.append(XmlBlock::elementXml(c));
            }
        }
        // Every child is removed, comments and stray text included; otherwise the loop would not
        // end.
        node.removeChild(child);
    }
    // No file reference means a library picture. A missing one is reported, but the entry keeps
    // its name, so load() can still find it later; load() is also what sets isBibPict then.
    if (datei.isEmpty()) {
        const QString file = libraryFile(name);
        if (file.isEmpty() || !QFileInfo::exists(file)) {
            const QString m = QStringLiteral("Das Bild \"%1\" wurde nicht in der Bibliothek "
                                             "gefunden!")
                                  .arg(name);
            Constant::gibFehler(m, m);
        }
    } else if (!QFileInfo::exists(datei)) {
        const QString m = QStringLiteral("Das Bild \"%1\" wurde nicht gefunden!").arg(name);
        Constant::gibFehler(m, m);
    }
}

bool cPicture::openFile(const QString& file, bool offer) {
    // An empty path keeps the present datei and opens that again.
    if (!file.isEmpty())
        datei = file;
    const bool ok = open();
    if (!offer)
        return ok;
    const int answer = defaultDialog(
        QStringLiteral(" "), QStringLiteral("Abbrechen"), QString(),
        QStringLiteral("Wollen Sie das Bild \"%1\" in die Bibliothek übernehmen?")
            .arg(QFileInfo(file).fileName()),
        QStringLiteral("Es wird in den Pictures-Ordner kopiert und steht ihnen direkt zur "
                       "Verfügung."),
        1, false, 0, 1);
    if (answer != 0)
        return ok;
    takeOver(file);
    // The result tells whether the picture opened, whatever became of the copy.
    return ok;
}

void cPicture::takeOver(const QString& file) {
    QString copy;
    const int result = Constant::fileCopy(file, App().foPictures, copy);
    if (result < 0) {
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht kopiert werden."));
        return;
    }
    if (copy.isEmpty() || !QFileInfo::exists(copy))
        return;
    // The name comes from the copy, since libraryFile() looks the entry up by the name the file
    // has in the pictures folder.
    name = QFileInfo(copy).fileName();
    datei = copy;
    isBibPict = true;
    // weak_from_this() gives null for an entry not held by a shared_ptr, where shared_from_this()
    // would throw.
    if (cPicturePtr self = weak_from_this().lock())
        App().pictures.insert(name, self);
}
