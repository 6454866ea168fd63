/*
 * Turns a song rare's strophes, songs and order entries into row values for a list, and writes
 * edited order rows back. The functions keep no state: rows live with the caller between calls,
 * and a Target carries the rare, its item and the presentation. The rare itself is written by
 * checkRF, seedOrder, commit and standard; the last two end in tell(), so observers hear of a
 * change once it is complete.
 */
#include "presentation/StropheOrderRules.h"

#include <algorithm>
#include <cmath>

#include "presentation/cPresentation.h"
#include "shell/Constant.h"
#include "show/cShowItem.h"

namespace StropheOrderRules {

namespace {

const QString unknownStrophe = QStringLiteral("?!?");

// The song's first order, or none.
const cReihenfolgeFolie* songOrder(const cSLiedFolie& f) {
    // A null first song counts as no order, as does an empty order list. The returned pointer
    // stays owned by the song.
    if (f.folien.isEmpty() || !f.folien.first() || f.folien.first()->rf.isEmpty())
        return nullptr;
    return f.folien.first()->rf.first().get();
}

} // namespace

int entryNumber(const QString& text) {
    const double v = Constant::val(text);
    // Casting a double outside the range of int is undefined, so such values are caught first:
    // 1e12 gives 2147483647, -1e12 gives -1, and both fail the range test in entryLabel. In range
    // the fraction is cut off, 3.7 giving 3.
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0)
        return v < 0 ? -1 : 2147483647;
    return static_cast<int>(v);
}

// The index must lie within the strophe list. Since the number found is not stored, two strophes
// without a key show the same one: with 3 strophes, one of them keyed "3", both show "4".
QString shownKey(const cFolie& song, int strophe) {
    const cStrophePtr& s = song.strophen.at(strophe);
    if (s && !s->key.isEmpty())
        return s->key;
    int n = static_cast<int>(song.strophen.size());
    while (Constant::checkRareStrophenKey(&song, -1, QString::number(n)))
        ++n;
    return QString::number(n);
}

QString entryLabel(const cFolie* song, const QString& entry) {
    const int n = entryNumber(entry);
    // The test also keeps shownKey's index in range.
    if (!song || n < 0 || n >= song->strophen.size())
        return unknownStrophe;
    return shownKey(*song, n);
}

bool sortsBefore(const StropheRow& a, const StropheRow& b) {
    if (a.sortnr != b.sortnr)
        return a.sortnr < b.sortnr;
    // Compared as numbers, because as text "10" would stand before "9".
    return entryNumber(a.number) < entryNumber(b.number);
}

QList<StropheRow> stropheRows(const cFolie& song) {
    QList<StropheRow> rows;
    for (int i = 0; i < song.strophen.size(); ++i) {
        const cStrophePtr& s = song.strophen[i];
        // A missing strophe still gets a row. The number is taken before sorting, so it names the
        // place in the song wherever the row ends up.
        rows.append(
            {QString::number(i), shownKey(song, i), s ? s->text : QString(), s ? s->sortnr : 0});
    }
    std::stable_sort(rows.begin(), rows.end(), sortsBefore);
    return rows;
}

QList<SongRow> songRows(const cSLiedFolie& f) {
    QList<SongRow> rows;
    for (qsizetype i = 0; i < f.folien.size(); ++i)
        if (f.folien[i])
            rows.append({i, f.folien[i]->gibName()});
    return rows;
}

QByteArray dragPayload(const QString& number, const QString& label) {
    return (number + QLatin1Char('#') + label).toUtf8();
}

DroppedStrophe readPayload(const QByteArray& payload) {
    QByteArray data = payload;
    // Trailing zero bytes would otherwise become part of the label. The split yields at least one
    // part even for empty data, so first() below has an element.
    while (data.endsWith('\0'))
        data.chop(1);
    const QStringList parts = QString::fromUtf8(data).split(QLatin1Char('#'));
    return {QString::number(entryNumber(parts.first())), parts.size() > 1 ? parts[1] : QString()};
}

void checkRF(cSLiedFolie& f) {
    const cReihenfolgeFolie* order = songOrder(f);
    if (!f.rf || !order)
        return;
    if (f.rf->item.isEmpty())
        f.rf->item = order->item;
}

void seedOrder(cSLiedFolie& f, bool showmode) {
    if (!f.rf)
        f.rf = std::make_shared<cReihenfolgeFolie>();
    // Has to come before checkRF, which fills only an empty order: clearing is what lets the
    // song's order in.
    if (showmode && !f.userf)
        f.rf->item.clear();
    checkRF(f);
}

QStringList entries(const QList<OrderRow>& rows) {
    QStringList out;
    for (const OrderRow& r : rows)
        out.append(r.entry);
    return out;
}

int lastChecked(const QList<OrderRow>& rows) {
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
        if (rows[i].checked)
            return i;
    return -1;
}

void removeRow(QList<OrderRow>& rows, int row) {
    if (row < 0 || row >= rows.size())
        return;
    const bool wasChecked = rows[row].checked;
    rows.removeAt(row);
    // After the removal the index names the following row. Removing checked row 3 of 4 leaves 3
    // rows, and min(3, 2) marks row 2.
    if (wasChecked && !rows.isEmpty())
        rows[std::min<qsizetype>(row, rows.size() - 1)].checked = true;
}

// A row outside the list, such as -1, clears every mark.
void checkOnly(QList<OrderRow>& rows, int row) {
    for (int i = 0; i < rows.size(); ++i)
        rows[i].checked = i == row;
}

bool marking(const Target& t) {
    return t.cp && t.showAktuell;
}

namespace {

// Asks for the presentation's place now, while showAktuell holds what was true at opening; the
// operator may have moved on since.
bool standsOnItem(const Target& t) {
    return t.cp && t.cp->siNr() == t.editsi;
}

void tell(const Target& t) {
    // The rare's fitted layouts belong to the order it showed.
    t.f->updatedStyle();
    if (t.si)
        t.si->aktuaChange();
}

} // namespace

void commit(const Target& t, const QList<OrderRow>& rows) {
    if (!t.f)
        return;
    t.f->userf = true;
    if (!t.f->rf)
        t.f->rf = std::make_shared<cReihenfolgeFolie>();
    t.f->rf->item = entries(rows);
    // The order is stored and the step set before tell(), so observers find both in agreement.
    if (t.showAktuell && standsOnItem(t) && !rows.isEmpty())
        t.cp->setRareNr(std::max(lastChecked(rows), 0));
    tell(t);
}

void standard(const Target& t, const QList<OrderRow>& rows) {
    if (!t.f)
        return;
    t.f->userf = false;
    if (standsOnItem(t) && !rows.isEmpty()) {
        const QString entry = rows[std::max(lastChecked(rows), 0)].entry;
        if (const cReihenfolgeFolie* order = songOrder(*t.f)) {
            // Finds the first equal text: for the order 0, 1, 0, 2 a mark on the second "0" leads
            // to place 0.
            const qsizetype at = order->item.indexOf(entry);
            if (at >= 0)
                t.cp->setRareNr(static_cast<qint32>(at));
        }
    }
    tell(t);
}

} // namespace StropheOrderRules
