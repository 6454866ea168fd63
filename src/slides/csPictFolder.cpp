/*
 * Turns the files of a folder into the steps of a slide object. Counting, step names and loading
 * all go through countedFiles(), which walks the folder only when it holds no list for `datei`.
 * gibDatei takes failed files out of that same list, so the number of steps can fall while
 * drawing. drawShow maps a step to a file, loads it when the step changed or no picture is held,
 * and leaves the painting to the title or the picture base.
 */
#include "slides/csPictFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "display/XmlBlock.h"
#include "display/cShowDrawParams.h"
#include "shell/Constant.h"
#include "slides/TextBlockValues.h"
#include "slides/cSTitle.h"

csPictFolder::csPictFolder() {
    letzterschritt = -1;
}

bool csPictFolder::folderUsable() const {
    return !datei.isEmpty() && QFileInfo(datei).isDir();
}

QList<csPictFolder::CountedFile>& csPictFolder::countedFiles() {
    // Another folder or a reset list causes a walk; a longer `noImage` does not, which is why
    // gibDatei shortens the list itself.
    if (walked_ && walkedFolder_ == datei)
        return *walked_;
    walked_.emplace();
    walkedFolder_ = datei;
    if (!folderUsable())
        return *walked_;
    QSet<QString> skipped;
    for (const QString& name : noImage)
        skipped.insert(name.toCaseFolded());
    int budget = MaxEntries;
    if (!walkFolder(datei, QString(), 0, budget, skipped, *walked_)) {
        // Files gathered before the budget ran out are dropped, so no partial show appears; the
        // empty list stays held, which keeps the notice to one per walk.
        walked_->clear();
        const QString m =
            QStringLiteral("Der Diaschau-Ordner \"%1\" enthält mehr als %2 Dateien und Ordner "
                           "und wird nicht gezeigt!")
                .arg(datei)
                .arg(MaxEntries);
        Constant::gibFehler(m, m);
    }
    return *walked_;
}

bool csPictFolder::walkFolder(const QString& folder, const QString& prefix, int depth, int& budget,
                              const QSet<QString>& skipped, QList<CountedFile>& out) const {
    const QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    // Counted before the folder is read and sorted as a whole: a folder of a million entries
    // costs no more than the budget.
    QDirIterator counter(folder, filter);
    for (int n = 0; counter.hasNext(); ++n) {
        counter.next();
        if (n >= budget)
            return false;
    }
    const QFileInfoList entries = QDir(folder).entryInfoList(filter, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // The whole recursion shares the budget, and hidden or skipped entries use it up too. With
        // 3 left and two entries here, the first a folder of two files, it goes to 2, then to 1
        // and 0 inside, and the second entry ends the walk.
        if (--budget < 0)
            return false;
        if (entry.isHidden())
            continue;
        const QString relative = prefix + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // `datei` itself is depth 0, so folders 32 levels down are still read and their
            // sub-folders are not.
            if (entry.isSymLink() || depth >= MaxDepth)
                continue;
            if (!walkFolder(entry.filePath(), relative, depth + 1, budget, skipped, out))
                return false;
            continue;
        }
        if (!entry.isFile() || skipped.contains(relative.toCaseFolded()))
            continue;
        out.append({entry.filePath(), relative, entry.fileName()});
    }
    return true;
}

void csPictFolder::beginDisplay(cDisplay&) {
    walked_.reset();
}

qint32 csPictFolder::gibAnzahlFolien() {
    return qint32(countedFiles().size());
}

void csPictFolder::appendSchrittListe(QStringList& list) {
    for (const CountedFile& f : countedFiles())
        list.append(f.fileName);
}

bool csPictFolder::gibDatei(qint32 target) {
    // A reference, so removals below change the step count as well. For target 2 of a, b, c with b
    // unreadable, b leaves and c moves to place 2 and is tried; if it fails too, one file is left
    // and the loop ends without a picture.
    QList<CountedFile>& files = countedFiles();
    while (target >= 1 && target <= files.size()) {
        const CountedFile found = files[target - 1];
        p = std::make_shared<cPicture>();
        if (p->openFile(found.path, false))
            return true;
        // Ends: every failure takes one file off the list. A file removed since the walk
        // may come back; one that is there and no picture stays skipped.
        if (QFileInfo::exists(found.path))
            noImage.append(found.relativeName);
        files.removeAt(target - 1);
    }
    p.reset();
    return false;
}

bool csPictFolder::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                            const cShowDrawParams* params) {
    const qint32 n = cShowDrawParams::ownRare(step, params) + 1;
    if (gibAnzahlFolien() < n) {
        p.reset();
        return false;
    }
    if (n != letzterschritt || !p) {
        letzterschritt = n;
        if (folderUsable())
            gibDatei(n);
    }
    if (!p)
        return false;
    if (auto* title = dynamic_cast<cSTitle*>(box)) {
        title->draw(d, fx, fy, p->displayname());
        return true;
    }
    // The step is used up by choosing the file, so the base draws with step 0 and default
    // parameters.
    const cShowDrawParams first;
    return cSPicture::drawShow(d, fx, fy, box, 0, &first);
}

QString csPictFolder::gibName() {
    if (datei.isEmpty())
        return {};
    // cleanPath takes off a trailing slash, which would leave an empty file name: "/a/Urlaub/"
    // gives "Urlaub".
    return QFileInfo(QDir::cleanPath(datei)).fileName();
}

bool csPictFolder::isinNoImageList(const QString& relativeName) const {
    return noImage.contains(relativeName, Qt::CaseInsensitive);
}

cSObjectPtr csPictFolder::copy() {
    auto o = std::make_shared<csPictFolder>();
    cpSPictFolder(*o);
    return o;
}

void csPictFolder::cpSPictFolder(csPictFolder& dst) const {
    dst.datei = datei;
    dst.letzterschritt = letzterschritt;
    // Appended, not assigned: entries `dst` already has stay. The walked list is not handed over,
    // so a new copy walks at its own first count.
    dst.noImage += noImage;
    cpSPicture(dst);
}

QString csPictFolder::save(const QString& file) {
    QString s = QStringLiteral("<cspictfolder>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("name"),
                        Constant::maskForXML(datei.isEmpty() ? name : gibName()));
    if (!datei.isEmpty()) {
        // For a document in /a/shows the folder /a/Bilder becomes "../Bilder"; without a document
        // name there is nothing to be relative to.
        const QString ref = file.isEmpty() ? QFileInfo(datei).absoluteFilePath()
                                           : QFileInfo(file).absoluteDir().relativeFilePath(datei);
        s += XmlBlock::line(QStringLiteral("datei"), XmlBlock::base64Lines(ref.toUtf8()));
    }
    s += cSPicture::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cspictfolder>") + XmlBlock::lineEnd;
    return s;
}

void csPictFolder::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("cspictfolder")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& tag, const QDomElement& e) {
            const bool content = XmlBlock::hasContent(e);
            if (tag == QLatin1String("name")) {
                if (content)
                    name = XmlBlock::text(e);
            } else if (tag == QLatin1String("datei")) {
                if (content) {
                    const QString ref =
                        QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(e)));
                    // absoluteFilePath leaves an absolute reference as it is, so both forms that
                    // save writes can be read here.
                    datei =
                        ref.isEmpty() || ref.contains(QChar(0))
                            ? QString()
                            : QDir::cleanPath(QFileInfo(file).absoluteDir().absoluteFilePath(ref));
                }
            } else if (tag == QLatin1String("cspicture")) {
                cSPicture::open(e, file);
            } else {
                return false;
            }
            return true;
        },
        xmladd);
    // Checked once all children are read, as the notice uses `name`, which may follow `datei`. The
    // path stays set, so a later walk can still find the folder.
    if (!folderUsable()) {
        const QString m =
            QStringLiteral("Der Diaschau-Ordner \"%1\" wurde nicht gefunden!").arg(name);
        Constant::gibFehler(m, m);
    }
}
