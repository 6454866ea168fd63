#pragma once
// The rules of the strophe-order dialog winShowRF, which gives one song rare (cSLiedFolie) of
// a show item its own display order: the labels of strophes and order entries, the start
// value of an empty own order, the edits of the order rows (append, remove with the moving
// current-entry mark, the mark itself) and the two ways out that write the song rare: the
// commit ("OK") and the return to the song's order ("Standard"). The song and its file are
// never changed.
//
// An order entry is a strophe number as decimal text; the dialog stores exactly these texts,
// also those that name no strophe of the chosen song (labelled "?!?").

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "slides/cSLiedFolie.h"

class cPresentation;
class cShowItem;

namespace StropheOrderRules {

// What an order entry or a strophe reference means as a number: the leading number of the
// text, 0 when it does not begin with one.
int entryNumber(const QString& text);

// The key a strophe shows: its own, or for a strophe without key the first number from the
// song's strophe count upwards that no strophe of the song has as its key. The strophe keeps
// its empty key.
QString shownKey(const cFolie& song, int strophe);

// The label of an order entry for the chosen song: the key its strophe shows, "?!?" when the
// song has no strophe of that number (also below 0) or there is no song.
QString entryLabel(const cFolie* song, const QString& entry);

// One row of the strophe list.
struct StropheRow {
    QString number; // the strophe's index as decimal text
    QString key;    // shownKey
    QString text;
    qint32 sortnr = 0;
};
// The strophes of the song in the order of the song editor's list: by sort number, equal
// sort numbers by strophe number.
QList<StropheRow> stropheRows(const cFolie& song);
// Whether row a stands before row b in that order.
bool sortsBefore(const StropheRow& a, const StropheRow& b);

// One row of the song popup; `index` is the song's place in the rare's song list (missing
// songs have no row, so rows and places can differ).
struct SongRow {
    qsizetype index = 0;
    QString name;
};
QList<SongRow> songRows(const cSLiedFolie& f);

// The drag data of a strophe row: "number#label". A receiver reads the number before the
// first "#" and the label up to the second one.
QByteArray dragPayload(const QString& number, const QString& label);
struct DroppedStrophe {
    QString number; // written back as decimal text
    QString label;
};
DroppedStrophe readPayload(const QByteArray& payload);

// An empty own order takes the first song's order as start value; a filled one stays.
void checkRF(cSLiedFolie& f);
// The own order the dialog opens with: during a presentation a rare that shows its song's
// order opens with that order (its old own order is dropped), else the own order is kept;
// then checkRF.
void seedOrder(cSLiedFolie& f, bool showmode);

// One row of the order list. `checked` is the current-entry mark, kept only while the dialog
// edits the item the running presentation shows.
struct OrderRow {
    QString entry;
    QString label;
    bool checked = false;
};
QStringList entries(const QList<OrderRow>& rows);
// The position of the last checked row, -1 when none.
int lastChecked(const QList<OrderRow>& rows);
// Removes the row; a removed checked row passes its mark to the row now at its place, or to
// the last row when it was the last.
void removeRow(QList<OrderRow>& rows, int row);
// Only the given row checked.
void checkOnly(QList<OrderRow>& rows, int row);

// What the dialog was opened for.
struct Target {
    cSLiedFolie* f = nullptr;
    cShowItem* si = nullptr;
    cPresentation* cp = nullptr; // the running presentation, or none
    qint32 editsi = -1;          // the item's place in the show
    bool showAktuell = false;    // the item was the presentation's current one at opening
};
// Whether the dialog edits the item the presentation shows at opening (the mark is kept).
bool marking(const Target& t);

// "OK": the rows become the rare's own order, which it then shows; while the item is still
// the presentation's current one (and was at opening) the presentation moves to the last
// checked row (the first without a check). The rare's fitted layouts are dropped and the
// item's observers told.
void commit(const Target& t, const QList<OrderRow>& rows);
// "Standard": the rare shows its song's order again and keeps its own order. While the
// presentation stands on the item, it moves to the first place of the checked (else the
// first) row's strophe in the song's order; it stays where it is when the strophe is not in
// that order. The rows are not stored.
void standard(const Target& t, const QList<OrderRow>& rows);

} // namespace StropheOrderRules
