#include "display/PictureLibrary.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include "display/DisplayLog.h"
#include "display/PictureCache.h"
#include "display/cPicture.h"
#include "library/LibraryFolders.h"
#include "platform/RegularFile.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/LoadProgress.h"

namespace PictureLibrary {

namespace {

// The visible direct children of the pictures folder, files and folders alike.
QStringList listPicturesFolder() {
    if (App().foPictures.isEmpty())
        return {};
    return QDir(App().foPictures)
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString pictureCachePath() {
    const QString root = Library::getLibraryRoot();
    return root.isEmpty() ? QString() : QDir(root).filePath(PictureCache::fileName);
}

// Opens a new entry for the file of that name; reports it when it is no picture.
void openNew(const QString& name) {
    auto p = std::make_shared<cPicture>();
    p->name = name;
    if (p->open()) {
        App().pictures.insert(name, p);
        return;
    }
    Constant::gibFehler(
        QStringLiteral("Bild nicht geladen: \"%1\"").arg(name),
        QStringLiteral("Bild nicht geladen, Datei konnte nicht geöffnet werden: \"%1\"").arg(name));
}

} // namespace

void pictBibOpen(QStringList& names) {
    const QString path = pictureCachePath();
    if (path.isEmpty() || App().foPictures.isEmpty())
        return;
    // The library root may be a shared folder: only a regular file within the bound is read,
    // and only where it stands.
    const RegularFile::Result file =
        RegularFile::read(path, PictureCache::maxFileSize, RegularFile::Links::NotFollowed);
    if (file.outcome != RegularFile::Ok) {
        if (file.outcome != RegularFile::Missing)
            qCWarning(lcDisplay) << "picture cache not read:" << path << file.outcome;
        return;
    }
    const QList<PictureCache::Record> records = PictureCache::read(file.bytes);
    for (const PictureCache::Record& r : records) {
        const QString picture = cPicture::libraryFile(r.name);
        const auto dates = cPicture::fileDates(picture);
        if (!dates || dates->created != r.created || dates->modified != r.modified)
            continue;
        const QImage thumb = PictureCache::thumbnailFromBytes(r.thumbnail);
        if (thumb.isNull())
            continue;
        auto p = std::make_shared<cPicture>();
        p->open(thumb, picture);
        const QString key = QFileInfo(picture).fileName();
        App().pictures.insert(key, p);
        names.removeOne(key);
    }
}

void readFirstPictures(LoadProgress* progress) {
    try {
        QStringList names = listPicturesFolder();
        pictBibOpen(names);
        if (progress)
            progress->setMaximum(int(names.size()) - 1);
        for (qsizetype i = 0; i < names.size(); ++i) {
            openNew(names[i]);
            if (progress)
                progress->setValue(int(i));
        }
        if (progress) {
            progress->setMaximum(0);
            progress->setValue(0);
        }
    } catch (const std::exception& e) {
        qCWarning(lcDisplay) << "first picture load:" << e.what();
        Constant::myMsgBox(QStringLiteral("Fehler in app:readFirstPictures"));
    }
}

void readPictures() {
    int step = 0;
    try {
        step = 1;
        // Snapshot: a reload never adds entries, but keep the walk independent of the table.
        const auto entries = App().pictures.values();
        for (const cPicturePtr& p : entries)
            if (p)
                p->checkUpdatePicture();
        if (App().foPictures.isEmpty())
            return;
        const QStringList names = listPicturesFolder();
        step = 101;
        for (const QString& name : names) {
            step = 2;
            if (!name.isEmpty() && !App().pictures.hasKey(name)) {
                step = 4;
                openNew(name);
            }
            step = 8;
        }
        step = 9;
    } catch (const std::exception& e) {
        qCWarning(lcDisplay) << "picture rescan:" << e.what();
        Constant::myMsgBox(QStringLiteral("Fehler in app:readPictures %1").arg(step));
    }
}

bool pictBibSave() {
    const QString path = pictureCachePath();
    if (path.isEmpty())
        return true;
    QList<PictureCache::Record> records;
    for (const cPicturePtr& p : App().pictures.values()) {
        // A file that vanished during the run would be dropped by the reader anyway.
        if (!p || !p->hasThumb() || !p->created || !p->edited || p->datei.isEmpty() ||
            !QFileInfo::exists(p->datei))
            continue;
        PictureCache::Record r;
        r.name = QFileInfo(p->datei).fileName();
        r.created = *p->created;
        r.modified = *p->edited;
        r.thumbnail = PictureCache::thumbnailBytes(p->thumbnail());
        records.append(r);
    }
    // A new file in the name's place: a link planted there must not turn the write against the
    // file it points to.
    const SafeFile::Result written = SafeFile::replace(path, PictureCache::write(records));
    if (!written) {
        qCWarning(lcDisplay) << "picture cache not written:" << path << written.errorString;
        return false;
    }
    // Keeping the cache out of backups has no counterpart on Linux.
    return true;
}

} // namespace PictureLibrary
