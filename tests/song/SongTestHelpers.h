#pragma once
// Fakes and helpers the song tests share: a save-as window that answers as told, a library
// entry that counts its refreshes, and reading a song from bytes through a real file.

#include <QDir>
#include <QString>

#include "prefs/prefs.h"
#include "song/SongLibraryEntry.h"
#include "song/SongSaveDialog.h"
#include "song/cFolie.h"
#include "support/TestSupport.h"

// Installs itself for the test's lifetime; sets the song's file to `answer` on ShowModal
// (an empty answer is a cancel).
class FakeSaveDialog final : public SongSaveDialog {
public:
    explicit FakeSaveDialog(QString answer) : answer_(std::move(answer)) { install(this); }
    ~FakeSaveDialog() override { install(nullptr); }
    void begin(cFolie& song) override {
        song_ = &song;
        subjects.append(takeSubject());
        ++begun;
    }
    void ShowModal() override {
        ++shown;
        if (song_ && !answer_.isEmpty())
            song_->file = answer_;
    }
    int begun = 0;
    int shown = 0;
    QStringList subjects;

private:
    QString answer_;
    cFolie* song_ = nullptr;
};

class CountingLibraryEntry final : public SongLibraryEntry {
public:
    void aktua_data() override { ++refreshed; }
    int refreshed = 0;
};

inline QString songPath(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(QStringLiteral("Folien/") + name);
}

// Writes the bytes to a song file in the test's home and reads it into `song`.
inline bool readSongBytes(cFolie& song, const QByteArray& bytes,
                          const QString& name = QStringLiteral("Lied.rare")) {
    const QString path = songPath(name);
    TestSupport::writeFile(path, bytes);
    song.file = path;
    return song.openXML(path);
}

// The bytes savetofile writes for the song, through a real file.
inline QByteArray writtenBytes(cFolie& song, const QString& name = QStringLiteral("Out.rare")) {
    const QString path = songPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    song.file = path;
    if (song.savetofile())
        return {};
    return TestSupport::readFile(path);
}

// A song document with the given children of the root (declaration and root added).
inline QByteArray songDoc(const QByteArray& children,
                          const QByteArray& version = QByteArrayLiteral("00300.000091")) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantfolie version=\"" + version +
           "\">\n<id>1</id>\n" + children + "</chorallumiantfolie>";
}

// Saves and restores the warning switch around a test.
struct WarnSwitch {
    explicit WarnSwitch(bool dontWarn) : saved(prefs::dontWarnOnNewRareFeatureErrors) {
        prefs::dontWarnOnNewRareFeatureErrors = dontWarn;
    }
    ~WarnSwitch() { prefs::dontWarnOnNewRareFeatureErrors = saved; }
    bool saved;
};
