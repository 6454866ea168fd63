#pragma once
// Songs for the song rare tests: songs built in memory and songs entered in a library in a
// temporary folder, written as song files so the library entries load them.

#include <QFileInfo>

#include "library/LibraryTestSupport.h"
#include "library/cRareNode.h"
#include "shell/AppState.h"
#include "song/cFolie.h"

// A song with strophes (key, text) and a default order of the given strophe numbers.
inline cFoliePtr makeSong(const QStringList& titles,
                          const QList<std::pair<QString, QString>>& strophen,
                          const QList<int>& order) {
    auto song = std::make_shared<cFolie>();
    song->setid();
    song->titel = titles;
    for (const auto& [key, text] : strophen) {
        auto s = std::make_shared<cStrophe>();
        s->key = key;
        s->text = text;
        song->strophen.append(s);
    }
    song->rf[0]->item.clear();
    for (int n : order)
        song->rf[0]->item.append(QString::number(n));
    return song;
}

// A library in a temporary folder whose entries load the songs written into it.
class SongLibrary {
public:
    // Writes the song as `name` into the songs folder and enters it in the library.
    cRareNodePtr add(const QString& name, const cFoliePtr& song) {
        song->file = lib.path(name);
        TestSupport::writeFile(lib.path(name), song->savexmldata().toUtf8());
        auto node = std::make_shared<cRareNode>(name);
        App().folien.insert(name, node);
        return node;
    }
    // Writes the song file again, one minute newer, as a save would.
    void rewrite(const QString& name, const cFoliePtr& song) {
        TestSupport::writeFile(lib.path(name), song->savexmldata().toUtf8());
        lib.touch(name, 60);
    }
    TempLibrary lib;
};
