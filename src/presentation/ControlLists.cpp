/*
 * Turns the state of a presentation into plain row, page and menu data for the control window, and
 * passes a dragged row on to ShowEditing. The builders only read the presentation and return fresh
 * values, so the window has to ask again after a change. Both lists close with an end row that
 * stands for no item or step, and much of the index arithmetic here deals with that extra row.
 */
#include "presentation/ControlLists.h"

#include <algorithm>

#include "presentation/cPresentation.h"
#include "show/ShowEditing.h"

namespace ControlLists {

namespace {

// With three items items_ubound() is 2, so rows 0 to 2 pass while the end row 3 and the -1 for no
// selection fail.
bool isItemRow(const cPresentation* cs, qint32 row) {
    return cs && cs->sd && row >= 0 && row <= cs->sd->items_ubound();
}

} // namespace

QString noNote() {
    return QStringLiteral("Keine Notiz");
}

ItemRows itemRows(const cPresentation* cs) {
    ItemRows out;
    if (!cs)
        return out;
    // Without a show the loop is skipped and the end row comes first, at index 0 with the number
    // 1.
    const qint32 n = cs->sd ? cs->sd->items_ubound() : -1;
    const qint32 current = cs->siNr();
    for (qint32 i = 0; i <= n; ++i) {
        const cShowItemPtr item = cs->sd->items(i);
        Row row{true, i == current, QString::number(i + 1), item->gibName()};
        if (row.ticked) {
            out.selected = i;
            out.note = item->hinweis;
        }
        out.rows << row;
    }
    Row end{true, current == n + 1, QString::number(n + 2), QStringLiteral(" // Ende //")};
    if (end.ticked) {
        out.selected = n + 1;
        // An empty string, unlike an unset note, makes the window replace the text of the previous
        // item.
        out.note = QString();
    }
    out.rows << end;
    return out;
}

QStringList leadingLines(const QString& text, int maxLines, bool* cut) {
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    bool more = false;
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        // Blank lines are skipped before the limit is checked, so they never count as cut: with a
        // limit of 2, "A", "", "B", "" gives A and B with cut false, and a further "C" sets it.
        if (line.trimmed().isEmpty())
            continue;
        if (lines.size() >= maxLines) {
            more = true;
            break;
        }
        lines << line.trimmed();
    }
    if (cut)
        *cut = more;
    return lines;
}

StepRows stepRows(const cPresentation* cs, int selectedRow) {
    StepRows out;
    const bool current = cs && selectedRow == cs->siNr();
    const qint32 rare = cs ? cs->rareNr() : -1;
    auto add = [&](const QString& name) {
        // The row count before appending is the step index, so the end row is ticked when rareNr()
        // equals the number of steps.
        const int j = int(out.rows.size());
        Row row{current, current && j == rare, QString(), name};
        if (row.ticked)
            out.selected = j;
        out.rows << row;
    };
    if (isItemRow(cs, selectedRow)) {
        const cShowItemPtr item = cs->sd->items(selectedRow);
        switch (item->getType()) {
        case cShowItem::SongKind:
            out.page = SongPage;
            out.songItem = item;
            break;
        case cShowItem::MovieKind:
            // A movie that is not the current item gets the logo page.
            out.page = current ? MoviePage : LogoPage;
            break;
        default:
            break;
        }
        for (const QString& step : item->gibSchrittListe())
            add(step);
    }
    add(QStringLiteral("// Ende //"));
    return out;
}

qint32 moveItem(cPresentation& cs, qint32 source, qint32 newPosition, qint32 rowCount) {
    if (!cs.sd)
        return -1;
    // rowCount includes the end row: of 5 rows the last item is row 3, so a drop at 4 lands on 3.
    const qint32 target = std::min(newPosition, rowCount - 2);
    if (source < 0 || source >= rowCount - 1 || target < 0 || source == target)
        return -1;
    return ShowEditing(*cs.sd, &cs).move(source, target) ? target : -1;
}

QList<MenuEntry> contextMenu(const cPresentation* cs, qint32 selectedRow, int selectedCount) {
    QList<MenuEntry> out;
    if (selectedCount != 1)
        return out;
    if (isItemRow(cs, selectedRow)) {
        const qint32 kind = cs->sd->items(selectedRow)->getType();
        if (kind == cShowItem::SongKind || kind == cShowItem::FileKind)
            out << MenuEntry{QStringLiteral("Folie bearbeiten"), EditTag};
        out << MenuEntry{QStringLiteral("-"), 0};
    }
    out << MenuEntry{QStringLiteral("Zu dieser Folie wechseln"), GoToTag};
    return out;
}

} // namespace ControlLists
