#pragma once
// The library's entry for one song file of the songs folder: what the song list, the search
// and the filters need (titles with their search forms, book rows, categories, language,
// version note, full-text search form, links, copyright, id, file version), held without the
// song itself. The song (`cFolie`) is loaded from the file when first asked for and loaded
// again whenever the file on disk is newer than the copy the entry took its data from.
//
// Entries are made from a file name, followed at once by `rare()`, or whole from what the
// song cache holds (`Data`). `App().folien` owns them; the song points back at its entry
// through `cFolie::sitem`.
//
// The fields are read through accessors and written only by the methods below (a song taken,
// a title set), each of which raises SongChanges::revision: the song list searches its index
// of the library without a walk over it as long as the revision stands. A song that replaces
// the entry's song, or data cached from an older file, is announced by SongChanges.

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "shell/ModelChanges.h"
#include "song/BuchhinweisRow.h"
#include "song/SongLibraryEntry.h"
#include "song/cFolie.h"

class cRareNode final : public SongLibraryEntry, public std::enable_shared_from_this<cRareNode> {
public:
    // What an entry holds of its song file. The fields the song list's index compares at every
    // keystroke come first, side by side, so that the check reads few cache lines.
    struct Data {
        QString filename;   // name inside the songs folder; the entry's key in App().folien
        QStringList stitel; // titles without the version note; the first is the main title
        QString versionsinfo;
        QString sprache;
        QList<BuchhinweisRow> buchhinweis;
        QStringList searchtitle; // search form of stitel(i); never shorter than stitel
        QString volltext;        // search form of the whole song text

        double modDate = 0; // the file's modification time, seconds since 1 January 1904
        QString copyright;
        QStringList kategorien;
        qint32 fileversion = 0; // 4 XML file, 1..3 older binary file, 0 not recognised
        QStringList verknFolien;
        QString id;
    };

    // An entry for the song file `filename`, without data until its song is read.
    explicit cRareNode(QString filename);
    // An entry holding `data` (the song cache's record), its song read when first asked for.
    explicit cRareNode(Data data);
    // An entry is never copied or assigned over another: a write past its writers would change
    // what the song list shows without raising the revision it compares. A reload changes the
    // entry in place; a new entry is made from data.
    cRareNode(const cRareNode&) = delete;
    cRareNode(cRareNode&&) = delete;
    cRareNode& operator=(const cRareNode&) = delete;
    cRareNode& operator=(cRareNode&&) = delete;

    const QString& filename() const { return d_.filename; }
    const QStringList& stitel() const { return d_.stitel; }
    const QString& versionsinfo() const { return d_.versionsinfo; }
    const QString& sprache() const { return d_.sprache; }
    const QList<BuchhinweisRow>& buchhinweis() const { return d_.buchhinweis; }
    const QStringList& searchtitle() const { return d_.searchtitle; }
    const QString& volltext() const { return d_.volltext; }
    double modDate() const { return d_.modDate; }
    const QString& copyright() const { return d_.copyright; }
    const QStringList& kategorien() const { return d_.kategorien; }
    qint32 fileversion() const { return d_.fileversion; }
    const QStringList& verknFolien() const { return d_.verknFolien; }
    const QString& id() const { return d_.id; }
    const Data& data() const { return d_; }

    // The song, loaded when none is, or loaded again when the file is newer than modDate.
    // None when the file cannot be resolved, when its first read failed (until the file
    // changes), or after an error, which is shown as "Fehler in cRareNode:gibRare:<name>".
    cFoliePtr rare();
    // A song file read away from the main thread, for a new entry to take on the main thread.
    struct FileRead {
        QString path; // the song file; empty when the name does not resolve to one
        double date = 0;
        bool dated = false;
        cFoliePtr song; // null when the read failed
        // What the read would have changed in the model and the error list, in order.
        std::vector<ModelChanges::Change> changes;
        std::exception_ptr error; // an error the read raised, raised again when taken
    };
    // Reads the song file `name` of the songs folder `folder` as rare() reads it for a new
    // entry. Safe on any thread: it changes no shared state.
    static FileRead readFile(const QString& folder, const QString& name);
    // For an entry without a song, named like the file that was read: takes the read as
    // rare() would have made it, with its changes made first, and returns the song. A read of
    // the file whose earlier read failed, unchanged since, is dropped as rare() would not
    // read it.
    cFoliePtr rare(FileRead read);
    // Takes the song (from the song editor after a save) and copies its data.
    void setRare(cFoliePtr song);
    bool rare_loaded() const { return thefoil != nullptr; }
    // The song as last loaded, without looking at the file again; null when none is.
    const cFoliePtr& loadedRare() const { return thefoil; }

    // Copies the loaded song's data into the entry; nothing without a song.
    void aktua_data() override;

    // The song file (absolute path), or "" when it is gone, has another name, is no ".rare"
    // file or there is no songs folder.
    QString item();
    void setItem(const QString& file) { theitem = file; }

    // Loads again when the file's time is later than modDate (true); false when the song is
    // current; true without loading when the file or its time cannot be had.
    bool checkDate();
    void loadRare();

    QString gibname() const;
    bool istInBuch(const QString& book) const;
    bool istInKategorie(const QString& name) const;
    QString gibbuchhinweis() const;
    // "Liederbuch Nr.0012": grows the book table to row i when it is shorter. A negative row
    // throws OutOfBoundsException.
    QString getSortBucheintrag(qint32 i);
    // `register`: makes the entry's categories (level 1) and book names known to the library.
    void Register() const;
    // The rows a two-column book list shows, "** Kein Buch **" for no book.
    QList<std::pair<QString, QString>> buchhinweisListRows() const;
    QString gibKategorien() const;
    QString gibBuchliste() const;

    // Title i with " (versionsinfo)" when there is a version note. The index must exist.
    QString titel(qint32 i) const;
    void setTitel(qint32 i, const QString& text);
    void directsetTitle(qint32 i, const QString& text);
    void titleAppend(const QString& text);
    void directTitleAppend(const QString& text);
    qint32 uboundtitel() const { return qint32(d_.stitel.size()) - 1; }
    void redimTitel(qint32 n);
    QString gibSuchName() const;
    QString TitelRoh(qint32 i) const;

    // The file's modification time in seconds since 1904; `ok` false when it has none.
    static double fileModDate(const QString& path, bool* ok = nullptr);
    // A file time as the file system gives it, in seconds since 1904, to the millisecond.
    static double modDateOf(qint64 seconds, qint64 nanoseconds);

private:
    // Takes a song read from the file of time `date` and its data.
    void took(cFoliePtr song, double date);

    Data d_;

    QString theitem;
    cFoliePtr thefoil;
    // Time of a file whose read failed: read again only when the file's time differs.
    double failedModDate = -1;
};

using cRareNodePtr = std::shared_ptr<cRareNode>;
