#pragma once
// One slide of a prepared import file: its text blocks in file order, one line type code per
// block (0, strophe text, as read) and one flag per block telling whether it takes part in the
// import. The three lists always have the same length.

#include <QList>
#include <QString>
#include <QStringList>

class cPPTSlide {
public:
    QStringList text;
    QList<qint32> type;
    QList<bool> enabled;
};
