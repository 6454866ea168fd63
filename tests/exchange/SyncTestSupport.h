#pragma once
// A library and a chosen folder beside it, both real folders, for the synchronisation tests.

#include <QDir>
#include <QString>
#include <QStringList>

#include "exchange/sync/SyncRun.h"
#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/cRareNode.h"

struct SyncSong {
    QString id;
    QString stamp;
    QStringList titles;
    QList<std::pair<QString, QString>> books = {};
};

inline QByteArray syncSongXml(const SyncSong& song) {
    QString x = QString::fromUtf8(songXml(SongContent{song.titles, song.books, {}}));
    QString head;
    if (!song.id.isEmpty())
        head += QStringLiteral("<id>%1</id>\n").arg(song.id);
    if (!song.stamp.isEmpty())
        head += QStringLiteral("<lastchanged>%1</lastchanged>\n").arg(song.stamp);
    x.replace(QStringLiteral("<id>7</id>\n"), head);
    return x.toUtf8();
}

// A library (loaded into App().folien) and a chosen folder beside it, both real folders.
class SyncFixture {
public:
    SyncFixture() { QDir(lib.root.path()).mkdir(QStringLiteral("Sync")); }
    QString folder() const { return lib.root.path() + QStringLiteral("/Sync"); }
    void library(const QString& name, const SyncSong& song) const {
        TestSupport::writeFile(lib.path(name), syncSongXml(song));
    }
    void chosen(const QString& name, const SyncSong& song) const {
        TestSupport::writeFile(QDir(folder()).filePath(name), syncSongXml(song));
    }
    void chosenBytes(const QString& name, const QByteArray& bytes) const {
        TestSupport::writeFile(QDir(folder()).filePath(name), bytes);
    }
    // Loads the library and runs the preparation over the chosen folder.
    SyncRun& run() {
        Library::readFirstFoils(nullptr);
        run_.foldr = folder();
        run_.buildIDTree();
        run_.openFoils();
        run_.sync();
        return run_;
    }

    TempLibrary lib;
    SyncRun run_;
};

inline QStringList names(const QList<cRareNodePtr>& nodes) {
    QStringList out;
    for (const auto& n : nodes)
        out.append(n->filename());
    return out;
}
