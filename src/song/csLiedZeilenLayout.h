#pragma once
// One line of a laid-out strophe: the text to draw and its measured width.

#include <QString>
#include <QtGlobal>
#include <utility>

class csLiedZeilenLayout {
public:
    // An empty line; the layout sets `text` afterwards (lines taken from the strophe text).
    explicit csLiedZeilenLayout(bool automatischErstellt)
        : automatischErstellt(automatischErstellt) {}
    // A line with its text (lines made by breaking a line that was too wide).
    csLiedZeilenLayout(QString text, bool automatischErstellt)
        : text(std::move(text)), automatischErstellt(automatischErstellt) {}

    // What is drawn. A line made by breaking keeps the blank after its last word or mark.
    QString text;
    // Width of `text` in whole pixels of the measuring font, a trailing blank included;
    // -1 until measured.
    qint32 width = -1;
    // True when the line was made by breaking a line wider than the box.
    bool automatischErstellt = false;
};
