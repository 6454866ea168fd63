#pragma once
// The state and the preparing steps of one folder synchronisation: the library indexed by song
// id, title and song-book sort key, the song files of a chosen folder read into index entries
// of their own, and each folder song sorted into updated songs, new songs or possible
// duplicates with ranked candidates and a proposed action. The wizard window shows these
// results and carries out the user's decisions; everything here only reads the library and
// the chosen folder.
//
// Every text comparison of a run (the ".rare" ending, song ids, change stamps, file names,
// titles, title windows, sort keys) ignores letter case, as the library's index does.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <compare>

#include "exchange/sync/cSyncListe.h"
#include "library/cRareNode.h"
#include "platform/CiDictionary.h"
#include "platform/Seam.h"
#include "shell/LoadProgress.h"

// Asks the user for the folder to synchronise with: a seam (platform/Seam.h). The wiring
// installs the platform's folder dialog; tests answer as they need. The fallback chooses
// nothing, so a run without windows ends as cancelled.
class SyncFolderChooser : public Seam<SyncFolderChooser> {
public:
    virtual ~SyncFolderChooser();
    // Shows a folder dialog modally with this action button caption and title; the chosen
    // folder's path, or "" when the user cancelled.
    virtual QString chooseFolder(const QString& actionCaption, const QString& title) = 0;

    static SyncFolderChooser& fallback();
};

// Where a run shows how far it is: the header text naming the step (redrawn at once) and the
// progress bar, whose maximum each reading step sets and whose value moves every fifth item.
class SyncProgress : public LoadProgress {
public:
    virtual void setStatus(const QString& text) = 0;
};

// A change stamp read as a time: year, month, day, hour, minute and second, compared in that
// order. Every proper stamp gives the time it names; an empty stamp is all 0, earlier than
// any proper one.
struct SyncStamp {
    std::array<qint64, 6> fields{};
    auto operator<=>(const SyncStamp&) const = default;
};

// One row of the result log: the short line the list shows and the detail it keeps (may be
// empty, may hold line ends).
struct SyncLogRow {
    QString text;
    QString detail;
};

class SyncRun {
public:
    // What `fAskMode` holds for a possible duplicate: leave the folder song out, add it as a
    // new song, or (replaceCandidate + k) replace candidate k of its chain, counted from 0.
    enum AskMode : qint32 { leaveOut = 0, addNew = 1, replaceCandidate = 2 };

    static inline const QString folderDialogAction = QStringLiteral("Auswählen");
    static inline const QString folderDialogTitle =
        QStringLiteral("Wählen Sie den Ordner zum Synchronisieren aus.");
    static inline const QString statusPrepare = QStringLiteral("Synchronisation vorbereiten ...");
    static inline const QString statusRead = QStringLiteral("Lieder in Sync-Ordner einlesen ...");
    static inline const QString statusSync = QStringLiteral("Synchronisiere ...");

    // One run up to the first result page: asks for the folder (SyncFolderChooser), then
    // buildIDTree, openFoils and sync, each announced on `progress` (may be null). False when
    // the user cancelled the folder dialog: nothing else was done and the wizard closes.
    bool start(SyncProgress* progress);

    // Indexes the library: `id`, `ListeTitel` and `listeBuch` anew. An entry whose song file
    // is unchanged since the index took its data is read from the index, any other is loaded.
    // Songs without id, and entries whose file is gone, stay out of the id index.
    void buildIDTree();
    // Reads every ".rare" item of `foldr` into a new index entry of its own, in name order,
    // into `filesliste`. An error ends the reading with the notice
    // "Fehler in winsync:openfoils"; what was read so far is kept.
    void openFoils();
    // Sorts every folder song of `filesliste` (which it empties) into `fAktualisiert`, `fNeu`
    // or `fAskChange` with `fAskMode`, or nowhere. A folder song that was not read completely
    // is sorted nowhere (its read was reported in the error list).
    void sync();

    // Reads a change stamp "2009.3.14.9.5.0": the number at the start of each field, 0 for a
    // field that is missing or does not begin with one; fields after the sixth are ignored.
    static SyncStamp str2Date(const QString& text);

    // Records `score` points for the library song: added to its score when a candidate of the
    // same file name is there, else it becomes the last candidate.
    void append(const cRareNodePtr& node, qint32 score);
    // 2 points for every pair of a folder title longer than 8 characters and a library title
    // that pass titelEquals.
    void testTitel();
    // The fuzzy title comparison: equal texts, or at least two of three windows of a quarter
    // of the shorter length equal (from the second character, near each text's own end, and
    // at three eighths of the shorter length).
    static bool titelEquals(QStringView a, QStringView b);
    // 1 point for every pair of equal non-empty song-book sort keys.
    void testBuch();
    // The highest score, −1 without candidates.
    qint32 getMaxWahrscheinlichkeit() const;
    // The lowest index holding exactly `score`; −1 for none or a negative score.
    qint32 getItemWithWahrscheinlichkeit(qint32 score) const;

    // Appends a row to the result log.
    void addLog(const QString& text, const QString& detail) { lbErg.append({text, detail}); }

    // The one text equality of a run.
    static bool textEquals(QStringView a, QStringView b);

    // Song id to library entry; only songs with an id.
    CiDictionary<cRareNodePtr> id;
    QString foldr;
    QList<cSyncListe> filesliste;
    qint32 stat_copy = 0;
    QList<cRareNodePtr> bibnode;
    cRareNodePtr theNode;
    QList<qint32> wahrscheinlichkeit;
    QList<cSyncListe> ListeTitel;
    QList<cSyncListe> listeBuch;
    QList<cRareNodePtr> fAktualisiert;
    QList<cRareNodePtr> fNeu;
    // Per possible duplicate: element 0 holds the folder song (`id` empty), the rest its
    // candidates by falling score (`id` the score), equal scores in the order found.
    QList<QList<cSyncListe>> fAskChange;
    QList<qint32> fAskMode;
    // The result log, in the order the rows were added.
    QList<SyncLogRow> lbErg;

private:
    QStringList libraryReadsAhead() const;
    void sortUnknown(const cFoliePtr& song);
    // Titles and sort keys are compared case-folded once, not folded at every comparison;
    // the folded copies follow the chain they were made of.
    static const QStringList& foldedTexts(const QList<cSyncListe>& chain, QStringList& folded);
    static bool windowsAgree(QStringView a, QStringView b, bool (*equal)(QStringView, QStringView));
    static bool exactlyEqual(QStringView a, QStringView b);
    SyncProgress* progress_ = nullptr;
    // Each candidate's index in `bibnode` by its case-folded file name and by entry.
    QHash<QString, qsizetype> candidateByName_;
    QHash<const cRareNode*, qsizetype> candidateByEntry_;
    QStringList titelFolded_;
    QStringList buchFolded_;
};
