#pragma once
// The song chooser's work on a show: the list of insertion points it offers, and putting the
// chosen song into the show of a running presentation, which keeps showing the item it shows.
//
// The list of insertion points: row 0 is "0" / " // Beginn //", row r (r >= 1) the number r
// and the name of item r - 1, so that row r stands for insertion index r (after item r - 1).
// During a presentation the current item's row (siNr + 1) is marked.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "show/ShowEditing.h"

class ShowPreparationWindow;
class cRareNode;
class cShow;

// The running presentation as the song chooser inserts into it. cPresentation implements it;
// the chooser holds it weakly, so a presentation that ended is never reached.
class SongInsertPresentation : public EditedPresentation {
public:
    ~SongInsertPresentation() override;
    // The presented show (`sd`).
    virtual std::shared_ptr<cShow> presentedShow() const = 0;
    // The show preparation window the presentation returns to; null when none.
    virtual ShowPreparationWindow* returnWindow() const = 0;
};

namespace SongInsertion {

struct Row {
    QString number;
    QString name;
    bool operator==(const Row&) const = default;
};

struct InsertList {
    QList<Row> rows;
    // The current item's row during a presentation; -1 when none is marked.
    qint32 bold = -1;
    qint32 selected = -1;
};

// The rows for `show` and the row to select for `position`: that row, the last one past the
// end; a negative position selects the current item's row during a presentation (`siNr` set),
// else the last row.
InsertList insertList(const cShow& show, std::optional<qint32> siNr, qint32 position);

// Whether row `row` of the list is an insertion point of `show` (0 .. last index + 1).
bool validRow(const cShow& show, qint32 row);

// While an insertion runs it names the mode and the stage it reached, for its error message
// ("Fehler in winRareInsert:insertFolie <mode>:<step>").
struct Markers {
    QString mode;
    QString step;
};

// Inserts a new item of the song (InsertItems::song) at `row` of the presented show. False, with
// nothing changed, when the row is no insertion point (the show shrank since the list was
// built) or the song cannot be read. An insertion at or before the current item moves the
// current index on, so the same item stays current; nothing is redrawn. The control window and
// the show preparation window rebuild their lists; the latter is marked modified.
bool intoPresentation(SongInsertPresentation& presentation, const std::shared_ptr<cRareNode>& entry,
                      qint32 row, Markers& markers);

} // namespace SongInsertion
