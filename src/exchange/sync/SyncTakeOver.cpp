#include "exchange/sync/SyncTakeOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "exchange/sync/SyncLog.h"
#include "library/LibraryFolders.h"
#include "platform/CiDictionary.h"
#include "platform/Exceptions.h"
#include "platform/PlainName.h"
#include "platform/RegularFile.h"
#include "platform/TemporaryName.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/LoadProgress.h"
#include "song/SongFormat.h"
#include "song/SongSaveDialog.h"

namespace {

const QString syncMark = QStringLiteral(".chorsync-");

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
    return song ? song->filename() : QString();
}

QString temporaryPath(const QString& folder, const QString& name) {
    for (;;) {
        const QString path = TemporaryName::candidate(folder, name, syncMark);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool sameFileName(const QString& a, const QString& b) {
    return SyncRun::textEquals(a, b);
}

// A copy keeps the time of the song it copies, as a copy made by hand would.
void keepSourceTime(const QString& from, const QString& to) {
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

SyncFiles::~SyncFiles() = default;

namespace {

// Written unbuffered under a temporary name (synced when `durable`), then linked to its name,
// which fails rather than replace a file that took the name meanwhile.
bool writeNew(const QString& path, const QByteArray& bytes, bool durable) {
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
    const bool complete = done == bytes.size() && (!durable || ::fsync(fd) == 0);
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

} // namespace

bool SyncFiles::write(const QString& path, const QByteArray& bytes) {
    return writeNew(path, bytes, true);
}

bool SyncFiles::stage(const QString& path, const QByteArray& bytes) {
    return writeNew(path, bytes, false);
}

bool SyncFiles::sync(const QStringList& folders) {
    // One syncfs per file system: it waits for the data and the directory entries of every
    // file written there, however many.
    QSet<dev_t> done;
    bool ok = true;
    for (const QString& folder : folders) {
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            ok = false;
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && !done.contains(st.st_dev)) {
            done.insert(st.st_dev);
            if (::syncfs(fd) != 0) {
                qCWarning(lcSync) << "sync failed:" << folder << std::strerror(errno);
                ok = false;
            }
        }
        ::close(fd);
    }
    return ok;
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
    // Only songs are copied, and a song above the bound was never read as one. The chosen
    // folder may have changed since it was prepared: a FIFO or a link to a device there is
    // refused, not waited for or read without end.
    RegularFile::Result read = RegularFile::read(path, SongFormat::maxFileSize);
    *ok = read.outcome == RegularFile::Ok;
    if (!*ok)
        qCWarning(lcSync) << "not read:" << path << int(read.outcome);
    return std::move(read.bytes);
}

SyncTakeOver::SyncTakeOver(SyncRun& run, SyncFiles* files) : run_(run), files_(files) {
    static SyncFiles real;
    if (!files_)
        files_ = &real;
}

void SyncTakeOver::removeLeftovers(const QString& songsFolder) {
    TemporaryName::removeLeftovers(songsFolder, syncMark);
}

bool SyncTakeOver::taken(FolderNames& names, const QString& name) const {
    if (!names.listed) {
        const QHash<QString, QString> found = Library::spellings(names.folder);
        names.names = QSet<QString>(found.keyBegin(), found.keyEnd());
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

bool SyncTakeOver::copyFile(const QString& from, const QString& to, bool staged) {
    bool read = false;
    const QByteArray bytes = files_->read(from, &read);
    if (!read || !(staged ? files_->stage(to, bytes) : files_->write(to, bytes)))
        return false;
    // A file under a temporary name keeps the time it was written until it takes its name: a
    // sweep of leftovers (another copy of the program starting a synchronisation) spares
    // temporary files younger than a minute, and one dated like its source would be swept.
    if (!TemporaryName::matches(QFileInfo(to).fileName(), syncMark))
        keepSourceTime(from, to);
    return true;
}

QString SyncTakeOver::freeBackup(const QString& name) {
    const QString folder = QDir(Library::getLibraryRoot()).filePath(backupFolderName);
    if (backups_.folder != folder) {
        backups_ = FolderNames{folder, {}, false};
    }
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    for (int n = -1; n <= 100; ++n) {
        const QString candidate = numberedName(name, n);
        if (!taken(backups_, candidate))
            return QDir(folder).filePath(candidate);
    }
    return {};
}

bool SyncTakeOver::doBackup(const QString& file, bool keepOriginal) {
    lastBackup_.clear();
    const QString name = QFileInfo(file).fileName();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return backupFailed(name, QStringLiteral("Nicht im Ordner \"Folien\" gefunden"));
    const QString target = freeBackup(name);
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

void SyncTakeOver::addSong(const cRareNodePtr& folderSong, const QString& name) {
    const auto notCopied = [this, name](bool) { logNotCopiedPlain(run_, name); };
    const QString source = folderSong->item();
    const QString folder = App().foFolien;
    if (source.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return later(notCopied);
    if (songs_.folder != folder)
        songs_ = FolderNames{folder, {}, false};
    const QString fileName = QFileInfo(source).fileName();
    for (int n = -1; n <= 100; ++n) {
        const QString candidate = numberedName(fileName, n);
        if (taken(songs_, candidate))
            continue;
        // Written under a hidden name; it takes its own only once it is on disk.
        const QString target = QDir(folder).filePath(candidate);
        const QString written = temporaryPath(folder, candidate);
        if (!copyFile(source, written, true)) {
            files_->remove(written);
            return later(notCopied);
        }
        note(songs_, candidate, true);
        ++stagedRows_;
        queued_.append([=, this](bool synced) {
            if (!synced || !files_->move(written, target)) {
                files_->remove(written);
                note(songs_, candidate, false);
                logNotCopiedPlain(run_, name);
                return;
            }
            keepSourceTime(source, target);
            logTakenOver(run_, name);
        });
        return;
    }
    later(notCopied);
}

SyncTakeOver::Outcome SyncTakeOver::replaceSong(const cRareNodePtr& folderSong,
                                                const cRareNodePtr& librarySong) {
    const QString oldPath = librarySong->item();
    if (oldPath.isEmpty())
        return backupFailed(librarySong->filename(),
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
    if (sameFileName(folderSong->filename(), oldName)) {
        target = oldPath;
    } else if (!taken(songs_, folderSong->filename())) {
        target = QDir(folder).filePath(folderSong->filename());
    } else {
        song = folderSong->rare();
        if (!song)
            return Outcome::NotSaved;
        songFile = song->file;
        song->file.clear();
        // Among many rows the window says which folder song it names.
        SongSaveDialog::current().setSubject(quoted(QFileInfo(folderSong->item()).fileName()));
        SongSaveDialog::current().begin(*song);
        SongSaveDialog::current().ShowModal();
        const QString chosen = song->file;
        song->file = songFile;
        if (chosen.isEmpty())
            return Outcome::NotSaved;
        const QString chosenName = QFileInfo(chosen).fileName();
        if (sameFileName(chosenName, oldName)) {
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
    if (overOld && !song)
        keepSourceTime(folderSong->item(), oldPath);
    if (!overOld) {
        note(songs_, oldName, false);
        note(songs_, QFileInfo(target).fileName(), true);
    }
    App().folien.remove(librarySong->filename());
    replaced_.insert(librarySong.get());
    return Outcome::Done;
}

void SyncTakeOver::later(std::function<void(bool)> step) {
    if (queued_.isEmpty())
        step(true);
    else
        queued_.append(std::move(step));
}

void SyncTakeOver::flush() {
    if (queued_.isEmpty())
        return;
    QStringList folders = {songs_.folder, backups_.folder};
    folders.removeAll(QString());
    const bool synced = files_->sync(folders);
    const QList<std::function<void(bool)>> steps = std::exchange(queued_, {});
    stagedRows_ = 0;
    for (const std::function<void(bool)>& step : steps)
        step(synced);
    // The renames durable, too, before the wizard reports them.
    files_->sync(folders);
}

void SyncTakeOver::rowDone(qsizetype done) {
    if (stagedRows_ >= batchRows)
        flush();
    if (progress_)
        progress_->setValue(int(done));
}

bool SyncTakeOver::stageReplace(const cRareNodePtr& folderSong, const cRareNodePtr& librarySong,
                                const QString& name) {
    const QString oldPath = librarySong->item();
    const QString folder = App().foFolien;
    if (oldPath.isEmpty() || !QFileInfo(oldPath).isFile() || folder.isEmpty())
        return false;
    if (songs_.folder != folder)
        songs_ = FolderNames{folder, {}, false};
    const QString oldName = QFileInfo(oldPath).fileName();
    const bool overOld = sameFileName(folderSong->filename(), oldName);
    if (!overOld && taken(songs_, folderSong->filename()))
        return false; // the user names the file
    const QString backup = freeBackup(oldName);
    if (backup.isEmpty())
        return false;
    const QString target = overOld ? oldPath : QDir(folder).filePath(folderSong->filename());
    const QString written = temporaryPath(folder, QFileInfo(target).fileName());

    // 1. The new song complete in the songs folder, under a hidden name until the sync.
    const QString source = folderSong->item();
    if (!copyFile(source, written, true)) {
        files_->remove(written);
        later([this, name](bool) { logNotCopied(run_, name, name); });
        return true;
    }
    // 2. The backup copy, checked against the old file after the sync.
    QByteArray original;
    if (overOld) {
        bool read = false;
        original = files_->read(oldPath, &read);
        if (!read || !copyFile(oldPath, backup, true)) {
            files_->remove(written);
            files_->remove(backup);
            later([this, oldName](bool) {
                backupFailed(oldName,
                             QStringLiteral("Kopieren in den Backup-Ordner fehlgeschlagen"));
            });
            return true;
        }
    }
    const QString backupName = QFileInfo(backup).fileName();
    const QString targetName = QFileInfo(target).fileName();
    note(backups_, backupName, true);
    if (!overOld)
        note(songs_, targetName, true);
    replaced_.insert(librarySong.get());
    ++stagedRows_;
    // 3. After the sync: the new song in the old one's place, the old entry out of the index.
    queued_.append([=, this](bool synced) {
        const auto undo = [&] {
            files_->remove(written);
            note(backups_, backupName, false);
            if (!overOld)
                note(songs_, targetName, false);
            replaced_.remove(librarySong.get());
        };
        if (!synced) {
            if (overOld)
                files_->remove(backup);
            undo();
            logNotCopied(run_, name, name);
            return;
        }
        if (overOld) {
            bool again = false;
            if (files_->read(backup, &again) != original || !again) {
                files_->remove(backup);
                undo();
                backupFailed(oldName,
                             QStringLiteral("Kopieren in den Backup-Ordner fehlgeschlagen"));
                return;
            }
            if (!files_->replace(written, oldPath)) {
                files_->remove(backup);
                undo();
                logNotCopied(run_, name, name);
                return;
            }
            keepSourceTime(source, oldPath);
        } else {
            // The new file takes its name before the old one leaves, so a crash in between
            // leaves both.
            if (!files_->move(written, target)) {
                undo();
                logNotCopied(run_, name, name);
                return;
            }
            keepSourceTime(source, target);
            if (!files_->move(oldPath, backup)) {
                files_->remove(target);
                undo();
                backupFailed(oldName,
                             QStringLiteral("Verschieben in den Backup-Ordner fehlgeschlagen"));
                return;
            }
            note(songs_, oldName, false);
        }
        lastBackup_ = backup;
        App().folien.remove(librarySong->filename());
        logTakenOver(run_, name);
    });
    return true;
}

void SyncTakeOver::replaceAndLog(const cRareNodePtr& folderSong, const cRareNodePtr& librarySong,
                                 const QString& name) {
    if (!librarySong) {
        later([this, name](bool) { logNotCopied(run_, name, name); });
        return;
    }
    if (replaced_.contains(librarySong.get())) {
        const QString replaced = librarySong->filename();
        later([this, name, replaced](bool) { logAlreadyReplaced(run_, name, replaced); });
        return;
    }
    if (stageReplace(folderSong, librarySong, name))
        return;
    flush();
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
    // A snapshot: the rows stay as they were while the window repaints in between.
    const QList<cRareNodePtr> rows = run_.fAktualisiert;
    const qsizetype n = std::min(ticked.size(), rows.size());
    if (progress_)
        progress_->setMaximum(int(n));
    for (qsizetype i = 0; i < n; ++i) {
        const cRareNodePtr& folderSong = rows[i];
        const QString name = logName(folderSong);
        if (!ticked[i]) {
            later([this, name](bool) { logNotSelected(run_, name, QStringLiteral("sie")); });
        } else {
            const cRareNodePtr librarySong =
                folderSong->id().isEmpty() ? nullptr : run_.id.value(folderSong->id());
            replaceAndLog(folderSong, librarySong, name);
        }
        rowDone(i + 1);
    }
    flush();
}

void SyncTakeOver::takeOverNew(const QList<bool>& ticked) {
    const QList<cRareNodePtr> rows = run_.fNeu;
    const qsizetype n = std::min(ticked.size(), rows.size());
    if (progress_)
        progress_->setMaximum(int(n));
    for (qsizetype i = 0; i < n; ++i) {
        const cRareNodePtr& folderSong = rows[i];
        const QString name = logName(folderSong);
        if (!ticked[i])
            later([this, name](bool) { logNotSelected(run_, name, QStringLiteral("sie")); });
        else
            addSong(folderSong, name);
        rowDone(i + 1);
    }
    flush();
}

void SyncTakeOver::takeOverDuplicates(const QList<bool>& ticked) {
    makeSongBackupFolder();
    const QList<QList<cSyncListe>> rows = run_.fAskChange;
    const QList<qint32> modes = run_.fAskMode;
    const qsizetype n = std::min({ticked.size(), rows.size(), modes.size()});
    if (progress_)
        progress_->setMaximum(int(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QList<cSyncListe>& chain = rows[i];
        const cRareNodePtr folderSong = chain.isEmpty() ? nullptr : chain.first().rare;
        const QString rowText = folderSong ? folderSong->filename() : QString();
        QString name = rowText;
        try {
            if (!folderSong)
                throw NilObjectException("fAskChange");
            name = logName(folderSong);
            const qint32 mode = modes[i];
            if (!ticked[i]) {
                later([this, name](bool) { logNotSelected(run_, name, QStringLiteral("es")); });
            } else if (mode == SyncRun::addNew) {
                addSong(folderSong, name);
            } else if (mode >= SyncRun::replaceCandidate) {
                const qsizetype candidate = mode - 1;
                const cRareNodePtr librarySong =
                    candidate < chain.size() ? chain[candidate].rare : nullptr;
                replaceAndLog(folderSong, librarySong, name);
            }
        } catch (const std::exception& e) {
            qCWarning(lcSync) << "duplicate row failed:" << rowText << e.what();
            later([this, name, rowText](bool) { logNotCopied(run_, name, rowText); });
        }
        rowDone(i + 1);
    }
    flush();
}
