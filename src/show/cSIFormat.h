#pragma once
// The text format and background of a whole show as files of the older element set give it
// (<generalformat>). The show reader fills one and lays it over the show template at the
// element's end; an "…Ov" flag decides whether its value replaces the template's.

#include <QColor>
#include <QString>
#include <QStringList>

class cSIFormat {
public:
    QColor cBack = QColor(0, 0, 0);
    QColor cText = QColor(255, 255, 255);
    QString fmFont;
    bool fmFontOv = false;
    qint32 fmHAlign = 0;
    bool fmHAlignOV = false;
    // Position, counted from 1, in the older files' size list.
    qint32 fmSize = 0;
    bool fmSizeOv = false;
    bool fmStyleBold = false;
    bool fmStyleOv = false;
    bool fmStyleItalic = false;
    bool fmStyleUnderline = false;
    qint32 fmVAlign = 0;
    bool fmVAlignOv = false;
    bool useCText = false;
    bool useCBack = false;
    QStringList xmladd;
};
