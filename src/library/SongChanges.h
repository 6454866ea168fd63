#pragma once
// The library announces a saved song once; what shows songs listens. The song editor hands
// the saved song to `saved`: it takes its library entry's place (a song saved into a new file
// enters the library with the rescan of the songs folder), then every listener hears the file
// name — the main window rebuilds its song list, each show window takes the song into its
// items, and a running presentation shows it when its current item holds it (it listens after
// the show window it runs from, which connected first). No window calls another to pass the
// change on.

#include <QObject>
#include <QString>
#include <memory>

class cFolie;

class SongChanges final : public QObject {
    Q_OBJECT
public:
    static SongChanges& instance();

    // `song` (a copy that shares nothing with the editor's) becomes the entry's song of the
    // saved file `fileName`, then songSaved goes out.
    static void saved(const QString& fileName, std::shared_ptr<cFolie> song);

signals:
    void songSaved(const QString& fileName);
};
