#pragma once
// One strophe of a song: a verse, a refrain or any other block shown as a unit.

#include <QString>
#include <QStringList>
#include <memory>

class cStrophe {
public:
    QString text; // lines separated by the platform line end
    QString key;  // short label shown in orders ("1", "Ref"); distinct within a song
    QString font; // empty: the default font, written as "Verdana"
    bool italic = false;
    bool bold = false;
    bool underl = false;
    qint32 align = 0;
    qint32 size = 0;    // text size in pixels on a screen 1024 pixels wide
    QStringList xmladd; // unknown elements read inside the strophe, written back verbatim
    qint32 sortnr = 0;  // place in the song editor's list; 0 = not yet numbered

    // The text size on the main screen: Floor(size * width / 1024).
    qint32 truesize() const;
    qint32 truesize(int screenWidth) const;
};

using cStrophePtr = std::shared_ptr<cStrophe>;
