#pragma once
// The generated song library the benchmarks share: bench/make-library writes CHOR_BENCH_SONGS
// songs (default 10,000); a start is the program's own, with the library's log quiet.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QString>
#include <sys/wait.h>
#include <unistd.h>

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

// Loads the library on `root` and writes its song cache in a child process, so that the songs
// parsed for it do not count in this process's peak memory.
inline void writeCacheApart(const QString& root) {
    if (const pid_t child = fork(); child == 0) {
        start(root);
        Library::readFirstFoils(nullptr);
        Library::bibliothekSave();
        _exit(0);
    } else {
        waitpid(child, nullptr, 0);
    }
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
