#include "slides/csPictFolder.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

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

void csPictFolder::walk(const Visitor& visit) const {
    if (folderUsable())
        walkFolder(datei, QString(), 0, visit);
}

bool csPictFolder::walkFolder(const QString& folder, const QString& prefix, int depth,
                              const Visitor& visit) const {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isHidden())
            continue;
        const QString relative = prefix + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (entry.isSymLink() || depth >= MaxDepth)
                continue;
            if (!walkFolder(entry.filePath(), relative, depth + 1, visit))
                return false;
            continue;
        }
        if (isinNoImageList(relative))
            continue;
        if (!visit({entry.filePath(), relative, entry.fileName()}))
            return false;
    }
    return true;
}

qint32 csPictFolder::gibAnzahlFolien() {
    qint32 counter = 0;
    walk([&](const CountedFile&) {
        ++counter;
        return true;
    });
    return counter;
}

void csPictFolder::appendSchrittListe(QStringList& list) {
    walk([&](const CountedFile& f) {
        list.append(f.fileName);
        return true;
    });
}

bool csPictFolder::gibDatei(qint32 target) {
    for (;;) {
        std::optional<CountedFile> found;
        qint32 counter = 0;
        walk([&](const CountedFile& f) {
            if (++counter != target)
                return true;
            found = f;
            return false;
        });
        if (!found) {
            p.reset();
            return false;
        }
        p = std::make_shared<cPicture>();
        if (p->openFile(found->path, false))
            return true;
        // Ends: every failure puts one more file on the skip list.
        noImage.append(found->relativeName);
    }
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
    const cShowDrawParams first;
    return cSPicture::drawShow(d, fx, fy, box, 0, &first);
}

QString csPictFolder::gibName() {
    if (datei.isEmpty())
        return {};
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
    dst.noImage += noImage;
    cpSPicture(dst);
}

QString csPictFolder::save(const QString& file) {
    QString s = QStringLiteral("<cspictfolder>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("name"),
                        Constant::maskForXML(datei.isEmpty() ? name : gibName()));
    if (!datei.isEmpty()) {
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
    if (!folderUsable()) {
        const QString m =
            QStringLiteral("Der Diaschau-Ordner \"%1\" wurde nicht gefunden!").arg(name);
        Constant::gibFehler(m, m);
    }
}
