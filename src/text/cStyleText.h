#pragma once
// One tag of the style markup and the character position where it stands; the markup writer
// collects these while it walks a styled text.

#include <QString>

class cStyleText {
public:
    QString text;        // the tag, such as "<S12>", "</S>", "<C0:0:0>"
    qint32 selindex = 0; // character position of the tag
    QString value;       // carried with the record; nothing sets or reads it
};
