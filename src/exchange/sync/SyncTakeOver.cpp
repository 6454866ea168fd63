#include "exchange/sync/SyncTakeOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "exchange/sync/SyncLog.h"
#include "library/LibraryFolders.h"
#include "platform/CiDictionary.h"
#include "platform/Exceptions.h"
#include "platform/PlainName.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "song/SongSaveDialog.h"

namespace {

const QString tempMark = QStringLiteral(".chorsync-");
constexpr int tempLetters = 6;

QString eol2() {
    return Constant::platformEndOfLine + Constant::platformEndOfLine;
}

// The log rows of the take-over steps. `reasonWord` is the pronoun of the unticked row's
// reason: "sie" on the pages of updated and new songs, "es" on the duplicates page.
void logNotSelected(SyncRun& run, const QString& name, const QString& reasonWord) {
    run.addLog(
        QStringLiteral("- Das Lied ") + quoted(name) + QStringLiteral(" war nicht ausgewählt."),
        QStringLiteral("Das Lied ") + quoted(name) + QStringLiteral(" wurde nicht kopiert.") +
            eol2() + QStringLiteral("Sie hatten ") + reasonWord +
            QStringLiteral(" in der Liste deaktiviert."));
}

void logTakenOver(SyncRun& run, const QString& name) {
    const QString sentence = QStringLiteral("Das Lied ") + quoted(name) +
                             QStringLiteral(" wurde in die Liederbibliothek übernommen.");
    run.addLog(QStringLiteral("OK: ") + sentence, sentence);
    ++run.stat_copy;
}

QString notCopiedText(const QString& name) {
    return QStringLiteral("Fehler: Das Lied ") + quoted(name) +
           QStringLiteral(" wurde nicht kopiert.");
}

QString notCopiedSentence(const QString& name) {
    return QStringLiteral("Das Lied ") + quoted(name) + QStringLiteral(" wurde nicht kopiert.");
}

// `rowText` names the row in the short line; it differs from `name` only for a row that failed
// before its folder song's file could be had.
void logNotCopied(SyncRun& run, const QString& name, const QString& rowText) {
    run.addLog(notCopiedText(rowText),
               notCopiedSentence(name) + eol2() +
                   QStringLiteral("Die Datei konnte nicht erstellt werden."));
}

// A second folder song for a library song that this run has replaced already: nothing failed,
// the first replacement stands.
void logAlreadyReplaced(SyncRun& run, const QString& name, const QString& libraryName) {
    run.addLog(notCopiedText(name),
               notCopiedSentence(name) + eol2() + QStringLiteral("Das Lied ") +
                   quoted(libraryName) +
                   QStringLiteral(" der Liederbibliothek wurde in diesem Abgleich schon durch ein "
                                  "anderes Lied ersetzt."));
}

void logNotCopiedPlain(SyncRun& run, const QString& name) {
    run.addLog(notCopiedText(name), notCopiedSentence(name));
}

void logNotSaved(SyncRun& run, const QString& name) {
    run.addLog(notCopiedText(name),
               notCopiedSentence(name) + eol2() +
                   QStringLiteral("Entweder habe Sie keinen gültigen Dateinamen angegeben oder "
                                  "die Datei konnte nicht erstellt werden."));
}

// The name the log rows give a folder song: its file's name, or the name the entry recorded
// when the file has gone.
QString logName(const cRareNodePtr& song) {
    const QString file = song ? song->item() : QString();
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    return song ? song->filename : QString();
}

QString temporaryPath(const QString& folder, const QString& name) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (;;) {
        QString letters;
        for (int i = 0; i < tempLetters; ++i)
            letters += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
        const QString path = QDir(folder).filePath(u'.' + name + tempMark + letters);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool isTemporaryName(const QString& name) {
    const qsizetype mark = name.lastIndexOf(tempMark);
    return name.startsWith(u'.') && mark > 1 && name.size() == mark + tempMark.size() + tempLetters;
}

bool sameName(const QString& a, const QString& b) {
    return SyncRun::textEquals(a, b);
}

} // namespace

SyncFiles::~SyncFiles() = default;

bool SyncFiles::write(const QString& path, const QByteArray& bytes) {
    // Written unbuffered and synced under a temporary name, then linked to its name, which
    // fails rather than replace a file that took the name meanwhile.
    const QFileInfo info(path);
    const QString temporary = temporaryPath(info.absolutePath(), info.fileName());
    const QByteArray tempName = QFile::encodeName(temporary);
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        qCWarning(lcSync) << "cannot create" << temporary << std::strerror(errno);
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool complete = done == bytes.size() && ::fsync(fd) == 0;
    const int written = errno;
    ::close(fd);
    if (!complete) {
        qCWarning(lcSync) << "writing failed:" << path << std::strerror(written);
        ::unlink(tempName.constData());
        return false;
    }
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    bool placed = ::link(tempName.constData(), target.constData()) == 0;
    if (!placed && (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK))
        // A file system without hard links (a FAT stick): the name is checked, then taken.
        placed =
            !QFileInfo::exists(path) && ::rename(tempName.constData(), target.constData()) == 0;
    ::unlink(tempName.constData());
    return placed;
}

bool SyncFiles::move(const QString& from, const QString& to) {
    return !QFileInfo::exists(to) && QFile::rename(from, to);
}

bool SyncFiles::replace(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    return !error;
}

bool SyncFiles::remove(const QString& path) {
    return QFile::remove(path);
}

QByteArray SyncFiles::read(const QString& path, bool* ok) {
    QFile in(path);
    *ok = false;
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    *ok = in.error() == QFileDevice::NoError && bytes.size() == in.size();
    return bytes;
}

SyncTakeOver::SyncTakeOver(SyncRun& run, SyncFiles* files) : run_(run), files_(files) {
    static SyncFiles real;
    if (!files_)
        files_ = &real;
}

void SyncTakeOver::removeLeftovers(const QString& songsFolder) {
    if (songsFolder.isEmpty())
        return;
    const QFileInfoList entries =
        QDir(songsFolder)
            .entryInfoList({QStringLiteral(".*") + tempMark + QStringLiteral("*")},
                           QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (isTemporaryName(entry.fileName()) && entry.ownerId() == ::geteuid())
            QFile::remove(entry.filePath());
}

bool SyncTakeOver::taken(FolderNames& names, const QString& name) const {
    if (!names.listed) {
        names.names.clear();
        const QStringList entries =
            QDir(names.folder)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            names.names.insert(CiDictionary<int>::fold(entry));
        names.listed = true;
    }
    return names.names.contains(CiDictionary<int>::fold(name)) ||
           QFileInfo::exists(QDir(names.folder).filePath(name));
}

void SyncTakeOver::note(FolderNames& names, const QString& name, bool present) {
    if (!names.listed)
        return;
    if (present)
        names.names.insert(CiDictionary<int>::fold(name));
    else
        names.names.remove(CiDictionary<int>::fold(name));
}

bool SyncTakeOver::backupFailed(const QString& name, const QString& reason) {
    const QString text = QStringLiteral("Die Datei ") + quoted(name) +
                         QStringLiteral(" konnte nicht in den Backup-Ordner geschoben werden.");
    run_.addLog(text, reason.isEmpty() ? QString() : text + eol2() + reason);
    lastBackup_.clear();
    return true;
}

bool SyncTakeOver::copyFile(const QString& from, const QString& to) {
    bool read = false;
    const QByteArray bytes = files_->read(from, &read);
    if (!read || !files_->write(to, bytes))
        return false;
    // The copy keeps the time of the song it copies, as a copy made by hand would.
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

bool SyncTakeOver::doBackup(const QString& file, bool keepOriginal) {
    lastBackup_.clear();
    const QString name = QFileInfo(file).fileName();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return backupFailed(name, QStringLiteral("Nicht im Ordner \"Folien\" gefunden"));
    const QString folder = QDir(Library::getLibraryRoot()).filePath(backupFolderName);
    if (backups_.folder != folder) {
        backups_ = FolderNames{folder, {}, false};
    }
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    QString target;
    for (int n = -1; n <= 100 && target.isEmpty(); ++n) {
        const QString candidate = numberedName(name, n);
        if (!taken(backups_, candidate))
            target = QDir(folder).filePath(candidate);
    }
    if (target.isEmpty())
        return backupFailed(name, QStringLiteral("Kein freier Name im Backup-Ordner"));
    if (keepOriginal) {
        bool read = false;
        const QByteArray original = files_->read(file, &read);
        bool copied = read && copyFile(file, target);
        if (copied) {
            bool again = false;
            copied = files_->read(target, &again) == original && again;
            if (!copied)
                files_->remove(target);
        }
        if (!copied)
            return backupFailed(name,
                                QStringLiteral("Kopieren in den Backup-Ordner fehlgeschlagen"));
    } else if (!files_->move(file, target)) {
        return backupFailed(name,
                            QStringLiteral("Verschieben in den Backup-Ordner fehlgeschlagen"));
    }
    note(backups_, QFileInfo(target).fileName(), true);
    lastBackup_ = target;
    return false;
}

void SyncTakeOver::makeSongBackupFolder() const {
    const QString folder = QDir(Library::getLibraryRoot()).filePath(songBackupFolderName);
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        qCInfo(lcSync) << "could not create" << folder;
}

bool SyncTakeOver::addSong(const cRareNodePtr& folderSong) {
    const QString source = folderSong->item();
    const QString folder = App().foFolien;
    if (source.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    if (songs_.folder != folder)
        songs_ = FolderNames{folder, {}, false};
    const QString name = QFileInfo(source).fileName();
    for (int n = -1; n <= 100; ++n) {
        const QString candidate = numberedName(name, n);
        if (taken(songs_, candidate))
            continue;
        if (!copyFile(source, QDir(folder).filePath(candidate)))
            return false;
        note(songs_, candidate, true);
        return true;
    }
    return false;
}

SyncTakeOver::Outcome SyncTakeOver::replaceSong(const cRareNodePtr& folderSong,
                                                const cRareNodePtr& librarySong) {
    const QString oldPath = librarySong->item();
    if (oldPath.isEmpty())
        return backupFailed(librarySong->filename,
                            QStringLiteral("Nicht im Ordner \"Folien\" gefunden")),
               Outcome::BackupFailed;
    const QString folder = App().foFolien;
    if (songs_.folder != folder)
        songs_ = FolderNames{folder, {}, false};
    const QString oldName = QFileInfo(oldPath).fileName();

    // Where the new song goes: over the old file when it has the folder song's name, under
    // that name when it is free, else under a name the user gives in the save-as window.
    QString target;
    cFoliePtr song;
    QString songFile;
    if (sameName(folderSong->filename, oldName)) {
        target = oldPath;
    } else if (!taken(songs_, folderSong->filename)) {
        target = QDir(folder).filePath(folderSong->filename);
    } else {
        song = folderSong->rare();
        if (!song)
            return Outcome::NotSaved;
        songFile = song->file;
        song->file.clear();
        SongSaveDialog::current().begin(*song);
        SongSaveDialog::current().ShowModal();
        const QString chosen = song->file;
        song->file = songFile;
        if (chosen.isEmpty())
            return Outcome::NotSaved;
        const QString chosenName = QFileInfo(chosen).fileName();
        if (sameName(chosenName, oldName)) {
            target = oldPath;
        } else if (taken(songs_, chosenName)) {
            // Writing over another library song would lose it: only the replaced song is
            // backed up.
            qCWarning(lcSync) << "save-as named another library song:" << chosen;
            return Outcome::NotSaved;
        } else {
            target = QDir(folder).filePath(chosenName);
        }
    }
    const bool overOld = target == oldPath;
    const QString written = overOld ? temporaryPath(folder, oldName) : target;
    const Outcome writeFailed = song ? Outcome::NotSaved : Outcome::NotCopied;

    // 1. The new song complete in the songs folder.
    bool ok = false;
    if (song) {
        song->file = written;
        ok = !song->savetofile();
        song->file = ok ? target : songFile;
    } else {
        ok = copyFile(folderSong->item(), written);
    }
    if (!ok) {
        if (!song)
            files_->remove(written);
        return writeFailed;
    }
    // 2. The old file backed up.
    if (doBackup(oldPath, overOld)) {
        files_->remove(written);
        return Outcome::BackupFailed;
    }
    // 3. The new song in the old one's place, the old entry out of the index.
    if (overOld && !files_->replace(written, oldPath)) {
        files_->remove(written);
        files_->remove(lastBackup_);
        note(backups_, QFileInfo(lastBackup_).fileName(), false);
        lastBackup_.clear();
        return writeFailed;
    }
    if (!overOld) {
        note(songs_, oldName, false);
        note(songs_, QFileInfo(target).fileName(), true);
    }
    App().folien.remove(librarySong->filename);
    replaced_.insert(librarySong.get());
    return Outcome::Done;
}

void SyncTakeOver::replaceAndLog(const cRareNodePtr& folderSong, const cRareNodePtr& librarySong,
                                 const QString& name) {
    if (!librarySong) {
        logNotCopied(run_, name, name);
        return;
    }
    if (replaced_.contains(librarySong.get())) {
        logAlreadyReplaced(run_, name, librarySong->filename);
        return;
    }
    switch (replaceSong(folderSong, librarySong)) {
    case Outcome::Done:
        logTakenOver(run_, name);
        break;
    case Outcome::NotCopied:
        logNotCopied(run_, name, name);
        break;
    case Outcome::NotSaved:
        logNotSaved(run_, name);
        break;
    case Outcome::BackupFailed:
        break; // the backup logged why
    }
}

void SyncTakeOver::takeOverUpdated(const QList<bool>& ticked) {
    makeSongBackupFolder();
    const qsizetype n = std::min(ticked.size(), run_.fAktualisiert.size());
    for (qsizetype i = 0; i < n; ++i) {
        const cRareNodePtr& folderSong = run_.fAktualisiert[i];
        const QString name = logName(folderSong);
        if (!ticked[i]) {
            logNotSelected(run_, name, QStringLiteral("sie"));
            continue;
        }
        const cRareNodePtr librarySong =
            folderSong->id.isEmpty() ? nullptr : run_.id.value(folderSong->id);
        replaceAndLog(folderSong, librarySong, name);
    }
}

void SyncTakeOver::takeOverNew(const QList<bool>& ticked) {
    const qsizetype n = std::min(ticked.size(), run_.fNeu.size());
    for (qsizetype i = 0; i < n; ++i) {
        const cRareNodePtr& folderSong = run_.fNeu[i];
        const QString name = logName(folderSong);
        if (!ticked[i])
            logNotSelected(run_, name, QStringLiteral("sie"));
        else if (addSong(folderSong))
            logTakenOver(run_, name);
        else
            logNotCopiedPlain(run_, name);
    }
}

void SyncTakeOver::takeOverDuplicates(const QList<bool>& ticked) {
    makeSongBackupFolder();
    const qsizetype n = std::min({ticked.size(), run_.fAskChange.size(), run_.fAskMode.size()});
    for (qsizetype i = 0; i < n; ++i) {
        const QList<cSyncListe>& chain = run_.fAskChange[i];
        const cRareNodePtr folderSong = chain.isEmpty() ? nullptr : chain.first().rare;
        const QString rowText = folderSong ? folderSong->filename : QString();
        QString name = rowText;
        try {
            if (!folderSong)
                throw NilObjectException("fAskChange");
            name = logName(folderSong);
            const qint32 mode = run_.fAskMode[i];
            if (!ticked[i]) {
                logNotSelected(run_, name, QStringLiteral("es"));
            } else if (mode == SyncRun::addNew) {
                if (addSong(folderSong))
                    logTakenOver(run_, name);
                else
                    logNotCopiedPlain(run_, name);
            } else if (mode >= SyncRun::replaceCandidate) {
                const qsizetype candidate = mode - 1;
                const cRareNodePtr librarySong =
                    candidate < chain.size() ? chain[candidate].rare : nullptr;
                replaceAndLog(folderSong, librarySong, name);
            }
        } catch (const std::exception& e) {
            qCWarning(lcSync) << "duplicate row failed:" << rowText << e.what();
            logNotCopied(run_, name, rowText);
        }
    }
}
