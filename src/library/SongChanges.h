#pragma once
// The one place that hears of every change of the library's songs and tells whoever shows
// them. Two kinds of change go through it:
//
//  - A write of a library entry's searched fields (titles, books, categories, copyright, full
//    text, language, file name) or of the library's song dictionary raises `revision`. Every
//    writer of cRareNode and CiDictionary does so itself, so a reader that compares the
//    revision with the one it last saw (the song list, at every keystroke) never works from
//    an older library than the entries hold, whoever made the change.
//  - A song that replaced the one its entry held is announced by its file name: a save from
//    the song editor (`saved`, at once) or a song read again from a newer file (`reloaded`,
//    once the event loop runs, so that whoever read it finishes first). The announcement goes
//    out in two steps: `songTaken` for the objects that hold songs (every show puts the
//    entry's song in place of its copy), then `songChanged` for what shows them (the main
//    window's list, the show windows, a running presentation). Whoever listens to the second
//    step finds every show up to date, in whatever order the listeners connected.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class cFolie;

class SongChanges final : public QObject {
    Q_OBJECT
public:
    static SongChanges& instance();

    // `song` (a copy that shares nothing with the editor's) becomes the entry's song of the
    // saved file `fileName` (a file new to the library enters it with a rescan of the songs
    // folder), then the change is announced.
    static void saved(const QString& fileName, std::shared_ptr<cFolie> song);
    // The entry of `fileName` read its song again; announced once the event loop runs, each
    // name once however often it was read meanwhile.
    static void reloaded(const QString& fileName);
    // Announces the pending reloads now.
    static void announcePending();

    // Raised by every write of a library entry's searched fields and of the library's song
    // dictionary; never lowered.
    static quint64 revision() { return revision_; }
    static void entryWritten() { ++revision_; }

signals:
    void songTaken(const QString& fileName);
    void songChanged(const QString& fileName);

private:
    void announce(const QString& fileName);

    static inline quint64 revision_ = 1;
    QStringList pending_;
    bool scheduled_ = false;
};
