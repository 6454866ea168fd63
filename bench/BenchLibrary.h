#pragma once
// The generated song library the benchmarks share: bench/make-library writes CHOR_BENCH_SONGS
// songs (default 10,000); a start is the program's own, with the library's log quiet.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QString>

#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/SongCache.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace BenchLibrary {

inline int songCount() {
    const int n = qEnvironmentVariableIntValue("CHOR_BENCH_SONGS");
    return n > 0 ? n : 10000;
}

// Writes songCount() generated songs into `songsFolder`.
inline void makeSongs(const QString& songsFolder) {
    QProcess make;
    make.start(QStringLiteral(CHOR_SOURCE_DIR "/bench/make-library"),
               {QString::number(songCount()), songsFolder});
    make.waitForFinished(-1);
}

// A fresh library state on `root`, its folders made; nothing read yet.
inline void start(const QString& root) {
    QLoggingCategory::setFilterRules(QStringLiteral("chor.*=false"));
    AppState::reset();
    prefs::libraryrootfolder = root;
    Library::createLibraryFolders();
}

// The argument with which a benchmark program writes a library's song cache and ends.
inline constexpr const char* writeCacheArgument = "--write-song-cache";

// Loads the library on `root` and writes its song cache in a process of its own, so that the
// songs parsed for it do not count in this process's peak memory: this program started anew,
// not a fork of it (a fork of a process with threads may inherit a lock one of them held).
inline void writeCacheApart(const QString& root) {
    QProcess::execute(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(writeCacheArgument), root});
}

// In a benchmark program's main, once its application object stands: where it was started by
// writeCacheApart, writes the song cache and says so; the program then ends.
inline bool writeCacheIfAsked(int argc, char** argv) {
    if (argc != 3 || qstrcmp(argv[1], writeCacheArgument) != 0)
        return false;
    start(QString::fromLocal8Bit(argv[2]));
    Library::readFirstFoils(nullptr);
    Library::bibliothekSave();
    return true;
}

// The generated library's root beside this program ("search-library-<N>"), made when it
// lacks songs, with its song cache written apart.
inline QString generated() {
    const QString root = QCoreApplication::applicationDirPath() +
                         QStringLiteral("/search-library-%1").arg(songCount());
    const QString songs = root + QStringLiteral("/Folien");
    if (QDir(songs).entryList({QStringLiteral("*.rare")}, QDir::Files).size() != songCount()) {
        QDir(root).removeRecursively();
        makeSongs(songs);
        QFile::remove(QDir(root).filePath(SongCache::fileName));
    }
    if (!QFile::exists(QDir(root).filePath(SongCache::fileName)))
        writeCacheApart(root);
    return root;
}

} // namespace BenchLibrary
