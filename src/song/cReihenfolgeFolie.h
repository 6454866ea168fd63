#pragma once
// One named display order of a song: the strophes in the sequence they are shown, one slide
// per entry. Entries are decimal texts of zero-based indexes into the song's strophe list;
// an index may stand more than once (a refrain after every verse), and one outside the list
// names no strophe. The record knows nothing of its song.

#include <QString>
#include <QStringList>
#include <memory>

class cReihenfolgeFolie {
public:
    QStringList item;
    QString name;
};

using cReihenfolgeFoliePtr = std::shared_ptr<cReihenfolgeFolie>;
