#pragma once
// Carrying out a synchronisation run's results: the updated songs, the new songs and the
// decisions for possible duplicates are brought into the library's songs folder, each row of a
// page by its check state, and every outcome becomes a row of the run's result log.
//
// No replaced song is ever lost. A row that replaces a library song works in this order:
//   1. the new song is complete in the songs folder: under a hidden temporary name
//      (".<name>.chorsync-XXXXXX", never ending in ".rare") when it is to take the old file's
//      name, else under its own free name (or the name chosen in the save-as window);
//   2. the old file is backed up into "SyncBackup" of the library root: copied and read back
//      when the new song takes its name, moved otherwise;
//   3. the temporary file is renamed over the old file, and the old entry leaves the index.
// A failure before the last step removes what the row wrote and leaves the old file and its
// index entry in place.
//
// Rows are carried out in batches so that the disk is waited for once per batch rather than
// twice per song: every row of a batch writes its new file and its backup copy under hidden
// temporary names, one sync makes all of them durable, and only then does each row, in row
// order, check its backup, rename and log. A row that needs the save-as window, or whose
// backup cannot even start, runs on its own after the rows before it are done. New songs are
// written the same way and take their names only after the sync. So the songs folder always holds
// the old song or the complete new one under its name, and a backup exists before an old file is
// replaced or removed. Temporary files of a run that was killed are removed when the next run
// starts.
//
// A name counts as taken in the songs folder (and in "SyncBackup") in any letter case, as in
// the library's index. A library song replaced once in a run is not replaced again in it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

#include "exchange/sync/SyncRun.h"

class LoadProgress;

// The file operations of a take-over, replaceable so tests can make any one of them fail.
class SyncFiles {
public:
    virtual ~SyncFiles();
    // Makes `path`, which must not exist, a file holding exactly `bytes`: nothing appears under
    // that name unless every byte is on disk.
    virtual bool write(const QString& path, const QByteArray& bytes);
    // As write, but the bytes are certain to be on disk only after the next sync().
    virtual bool stage(const QString& path, const QByteArray& bytes);
    // Waits until everything written so far, names included, is on the disks that hold these
    // folders.
    virtual bool sync(const QStringList& folders);
    // Moves a file to a path that must not exist.
    virtual bool move(const QString& from, const QString& to);
    // Renames a file over another in one step.
    virtual bool replace(const QString& from, const QString& to);
    virtual bool remove(const QString& path);
    virtual QByteArray read(const QString& path, bool* ok);
};

class SyncTakeOver {
public:
    // The files are the real ones unless a test passes its own (not owned).
    explicit SyncTakeOver(SyncRun& run, SyncFiles* files = nullptr);

    static inline const QString backupFolderName = QStringLiteral("SyncBackup");
    static inline const QString songBackupFolderName = QStringLiteral("Folienbackup");

    // Backs the library song file `file` (an absolute path in the songs folder) up into
    // "SyncBackup": copied and read back with `keepOriginal`, moved otherwise; under its own
    // name, else the first free "<n><name>" for n from 0 to 100. True on failure, after one
    // row of the result log that gives the reason.
    bool doBackup(const QString& file, bool keepOriginal);

    // "Weiter..." of the updated songs: `ticked[i]` is the check box of row i, which stands for
    // `fAktualisiert[i]`.
    void takeOverUpdated(const QList<bool>& ticked);
    // "Weiter..." of the new songs, rows standing for `fNeu`.
    void takeOverNew(const QList<bool>& ticked);
    // "Weiter..." of the possible duplicates, rows standing for `fAskChange` and `fAskMode`.
    // A row that fails unexpectedly is logged and the next row goes on.
    void takeOverDuplicates(const QList<bool>& ticked);

    // Removes the temporary files that a killed take-over left in the folder, once they are a
    // minute old (platform/TemporaryName.h): a younger one may be another copy's take-over.
    static void removeLeftovers(const QString& songsFolder);

    // The backup made by the last successful doBackup ("" after a failure).
    QString lastBackup() const { return lastBackup_; }

    // Told the number of rows when a page's take-over starts and the rows done after each row
    // (not owned; none by default).
    void setProgress(LoadProgress* progress) { progress_ = progress; }

    // Rows whose files are written before one sync.
    static constexpr int batchRows = 64;

private:
    enum class Outcome { Done, BackupFailed, NotCopied, NotSaved };
    Outcome replaceSong(const cRareNodePtr& folderSong, const cRareNodePtr& librarySong);
    // Replaces the library song (none: its id or candidate is not there) unless this take-over
    // replaced it already, and logs the row under `name`.
    void replaceAndLog(const cRareNodePtr& folderSong, const cRareNodePtr& librarySong,
                       const QString& name);
    // Copies the folder song into the songs folder under its own name or the first free
    // "<n><name>" and logs the row under `name`.
    void addSong(const cRareNodePtr& folderSong, const QString& name);
    bool copyFile(const QString& from, const QString& to, bool staged = false);
    // Writes the new song and the backup copy of a row and queues the rest of it for the next
    // flush; false when the row has to be carried out on its own.
    bool stageReplace(const cRareNodePtr& folderSong, const cRareNodePtr& librarySong,
                      const QString& name);
    // The first free backup name for `name` in "SyncBackup" (made when missing); "" when none.
    QString freeBackup(const QString& name);
    // Runs `step` after the rows queued before it: at once when none is queued. Its argument
    // says whether the staged files were synced.
    void later(std::function<void(bool synced)> step);
    // Syncs the staged files and carries out the queued steps in order.
    void flush();
    void rowDone(qsizetype done);
    void makeSongBackupFolder() const;
    bool backupFailed(const QString& name, const QString& reason);

    // Names in a folder, case-folded, listed once and kept up to date by this take-over.
    struct FolderNames {
        QString folder;
        QSet<QString> names;
        bool listed = false;
    };
    bool taken(FolderNames& names, const QString& name) const;
    static void note(FolderNames& names, const QString& name, bool present);

    SyncRun& run_;
    SyncFiles* files_;
    FolderNames songs_;
    FolderNames backups_;
    QSet<const cRareNode*> replaced_;
    QString lastBackup_;
    LoadProgress* progress_ = nullptr;
    QList<std::function<void(bool)>> queued_;
    int stagedRows_ = 0;
};
