/*
 * Links a file into a show and opens it once the item has been on screen for a second. The link is
 * stored as a two-line reference, relative path and absolute path, which open resolves with the
 * help of the document's folder. beginDisplay clears an earlier launch on that display and stores
 * a timer entry asking for a redraw; drawShow then checks the time and the launch mark before it
 * opens the file. Previews draw the file name and open nothing.
 */
#include "slides/csFileItem.h"

#include <QDir>
#include <QFileInfo>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "display/cTimingEntry.h"
#include "shell/Constant.h"
#include "slides/LinkedFileLaunch.h"
#include "slides/LinkedFileOpener.h"
#include "slides/TextBlockValues.h"
#include "slides/cSVorlContent.h"

namespace {

// The item time at which the file opens.
constexpr qint32 launchAfterMs = 1000;

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

void csFileItem::file(const QString& f) {
    thefile = f;
    showFolder_.clear();
    // An empty path keeps the present filename, so a file that was not found can still be named.
    if (!f.isEmpty()) {
        const QFileInfo info(f);
        filename = info.fileName();
        showFolder_ = info.absolutePath();
    }
}

void csFileItem::readReference(const QByteArray& reference, const QString& docFile) {
    relpath = reference;
    file(resolveReference(reference, docFile));
    // file() has just set the folder of the linked file; the document's folder has to replace it,
    // so this comes second.
    showFolder_ = docFile.isEmpty() ? QString() : QFileInfo(docFile).absolutePath();
}

QString csFileItem::filepath() const {
    return thefile.isEmpty() ? QStringLiteral("-") : QFileInfo(thefile).absoluteFilePath();
}

QString csFileItem::gibName() {
    if (!thefile.isEmpty())
        return QFileInfo(thefile).fileName();
    return QStringLiteral("!!! Datei nicht gefunden: ") + filename;
}

qint32 csFileItem::gibAnzahlFolien() {
    return fileExists(thefile) ? 1 : 0;
}

csFileItemPtr csFileItem::copyFileItem() const {
    auto o = std::make_shared<csFileItem>();
    o->relpath = relpath;
    o->filename = filename;
    if (!thefile.isEmpty()) {
        const QFileInfo info(thefile);
        o->file(info.dir().filePath(info.fileName()));
    }
    o->xmladd = xmladd;
    // This must follow file(), which sets showFolder_ to the file's own folder.
    o->showFolder_ = showFolder_;
    return o;
}

cSObjectPtr csFileItem::copy() {
    return copyFileItem();
}

QByteArray csFileItem::makeReference(const QString& path, const QString& docFile) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString relative;
    if (!docFile.isEmpty())
        relative = QFileInfo(docFile).absoluteDir().relativeFilePath(absolute);
    // For a document in /shows and the file /shows/media/a.mp4 the result is media/a.mp4, a line
    // feed, then /shows/media/a.mp4. Without a document path the first line is empty.
    return relative.toUtf8() + '\n' + absolute.toUtf8();
}

QString csFileItem::resolveReference(const QByteArray& reference, const QString& docFile) {
    // A NUL byte cannot stand in a path, so such a reference is not in the two-line form.
    if (reference.contains('\0'))
        return {};
    const QList<QByteArray> parts = reference.split('\n');
    QStringList candidates;
    // The relative path is tried first, so a document moved together with its files finds the ones
    // beside it before those at the old place.
    if (!parts.value(0).isEmpty() && !docFile.isEmpty())
        candidates << QFileInfo(docFile).absoluteDir().filePath(QString::fromUtf8(parts[0]));
    if (parts.size() > 1 && !parts[1].isEmpty())
        candidates << QString::fromUtf8(parts[1]);
    for (const QString& c : candidates) {
        const QFileInfo info(c);
        // A relative entry is refused, as it would be looked up from the working directory.
        if (info.isAbsolute() && info.exists())
            return QDir::cleanPath(info.absoluteFilePath());
    }
    return {};
}

QString csFileItem::save(const QString& docFile) {
    // Without a resolved file the name and reference read earlier are written back, so the link
    // survives a save.
    if (!thefile.isEmpty()) {
        filename = QFileInfo(thefile).fileName();
        relpath = makeReference(thefile, docFile);
    }
    QString s = QStringLiteral("<csfileitem>") + XmlBlock::lineEnd;
    // With the name ahead of the reference, reading in this order lets a resolved reference
    // replace the name and an unresolved one leave it.
    s += XmlBlock::line(QStringLiteral("filename"), XmlBlock::base64Lines(filename.toUtf8()));
    s += XmlBlock::line(QStringLiteral("relpath"), XmlBlock::base64Lines(relpath));
    s += XmlBlock::line(QStringLiteral("hideshowwin"), Constant::b2s(hideShowWin));
    s += XmlBlock::line(QStringLiteral("openinppt"), Constant::b2s(openinPPT));
    s += XmlBlock::line(QStringLiteral("shellskript"), XmlBlock::base64Lines(shellskript.toUtf8()));
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csfileitem>") + XmlBlock::lineEnd;
    return s;
}

void csFileItem::open(QDomElement node, const QString& docFile) {
    using namespace TextBlockValues;
    showFolder_ = docFile.isEmpty() ? QString() : QFileInfo(docFile).absolutePath();
    if (isBlock(node, QStringLiteral("csfileitem"))) {
        consume(
            node,
            [&](const QString& name, const QDomElement& c) {
                const bool content = XmlBlock::hasContent(c);
                if (name == QLatin1String("relpath")) {
                    if (content)
                        readReference(XmlBlock::fromBase64Lines(XmlBlock::text(c)), docFile);
                } else if (name == QLatin1String("filename")) {
                    if (content)
                        filename = QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(c)));
                } else if (name == QLatin1String("shellskript")) {
                    if (content)
                        shellskript =
                            QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(c)));
                } else if (name == QLatin1String("hideshowwin")) {
                    if (content)
                        hideShowWin = Constant::i2b(readInt(c));
                } else if (name == QLatin1String("openinppt")) {
                    if (content)
                        openinPPT = Constant::i2b(readInt(c));
                } else {
                    return false;
                }
                return true;
            },
            xmladd);
    }
    // Runs after the children are read, so the saved name is known for the message, and also when
    // the element was not a csfileitem block.
    if (!fileExists(thefile)) {
        const QString message =
            filename.isEmpty()
                ? QStringLiteral("Eine eingebundene Datei konnte nicht gefunden werden - ihr "
                                 "Name ist unbekannt...")
                : QStringLiteral("Die Datei \"") + filename +
                      QStringLiteral("\" konnte nicht gefunden werden.");
        Constant::gibFehler(message, message);
    }
}

void csFileItem::beginDisplay(cDisplay& d) {
    if (launchedOn_ == &d)
        launchedOn_ = nullptr;
    if (d.tiCopyright)
        storeLaunchEntry(d);
}

void csFileItem::storeLaunchEntry(cDisplay& d) {
    // launchEntry_ does not own the entry: it locks while the entry is alive, and the lookup tells
    // whether this display still has it. In that case no second entry is stored.
    if (const auto pending = launchEntry_.lock(); pending && d.TimerGetObjectByID(pending->id))
        return;
    auto entry = std::make_shared<cTimingEntry>();
    entry->time = launchAfterMs;
    entry->action = cTimingEntry::RedrawOutput;
    if (d.setTimerValue(entry))
        launchEntry_ = entry;
}

bool csFileItem::launchedIn(const cDisplay& d) const {
    // Both parts must match: the same display with a later start time is a new showing, for which
    // the file may open again.
    return launchedOn_ == &d && launchedItemStart_ == d.Internal_ItemStartSecs;
}

bool csFileItem::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32,
                          const cShowDrawParams*) {
    // A missing box or one of another kind gives null here, so the file opens for the content
    // placeholder alone.
    auto* content = dynamic_cast<cSVorlContent*>(box);
    if (!content || thefile.isEmpty())
        return false;
    if (d.isPreview) {
        content->draw(d, fx, fy, QFileInfo(thefile).fileName() + QStringLiteral(" ..."));
        return false;
    }
    if (d.itemDisplaySecs() < 1) {
        // A timer that fired early finds the item still under a second: wait once more.
        if (d.tiCopyright && !launchedIn(d))
            storeLaunchEntry(d);
        return false;
    }
    if (launchedIn(d))
        return false;
    // Set before the windows are hidden and the file opened, so a redraw caused by either finds
    // the launch already marked.
    launchedOn_ = &d;
    launchedItemStart_ = d.Internal_ItemStartSecs;
    if (d.pres && hideShowWin)
        if (auto* hiding = dynamic_cast<cFileHidingPresentation*>(d.pres.get()))
            hiding->fileHideWins();
    LinkedFileLaunch::openLater(thefile, showFolder_);
    return true;
}

bool csFileItem::drawShowPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32,
                                 const cShowDrawParams*) {
    auto* content = dynamic_cast<cSVorlContent*>(box);
    if (!content)
        return true;
    // A missing file is still shown by its saved name.
    const QString name = fileExists(thefile) ? QFileInfo(thefile).fileName() : filename;
    if (!name.isEmpty())
        content->draw(d, fx, fy, name);
    return true;
}
