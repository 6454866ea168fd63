#pragma once
// One strophe found in pasted song text: the paragraphs that carry its text, the colour that
// marks them, the text that defines it, its place among the strophes handed to the song and
// its key ("Ref" for the refrain).

#include <QColor>
#include <QList>
#include <QString>
#include <memory>

class cImportStrophe {
public:
    QList<qint32> absatz;  // paragraph numbers, ascending; refilled by every grouping
    QColor farbe{0, 0, 0}; // given once when the strophe is created
    QString text;          // trimmed text of the paragraph that created it
    qint32 nr = 0;         // 0-based position among the strophes handed to the song
    QString key;           // "Ref" or empty
};

using cImportStrophePtr = std::shared_ptr<cImportStrophe>;
