#pragma once
// The rules behind the song editor's lists that need no window: the category check list and
// the language popup built from the library's dictionaries, the display texts of linked songs,
// the tab keys, the book filter the song chooser starts with when it picks a link, and the index
// arithmetic of the strophe list and the display order being edited.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "song/StropheKeys.h"

class cFolie;

namespace SongEditorRules {

// The popup's last row: a language the library does not know yet.
inline const QString andere = QStringLiteral("Andere...");

struct CategoryRow {
    QString name;
    bool ticked = false;
};

// `lbKategorienAktua`: one row per category name, whatever its level, sorted without regard to
// letter case. When an entry operation fills the list (`entryFill`) a row is ticked when the
// song holds the category or the row was ticked before. Any other rebuild keeps the tick the
// user gave each row already listed (the song still holds a category the user unticked until
// the controls are taken over, and must not tick it again); a newly listed row is ticked when
// the song holds it.
QList<CategoryRow> categoryRows(const QStringList& categories, const cFolie* song,
                                const QList<CategoryRow>& current, bool entryFill);

struct LanguageRows {
    QStringList rows; // the languages in the dictionary's order, then "Andere..."
    int selected = 0; // the last row whose name equals the wanted one (any case), else 0
};

// `spracheaktua`.
LanguageRows languageRows(const QStringList& languages, const QString& wanted);

// The display text of a linked song from the main window's information text ("A/B<Deutsch"):
// as a song is opened, the titles, "; " and the part up to the next "<" ("A/B; Deutsch"); as a
// song is dropped, the titles alone ("A/B"). Empty when the information is empty (the song is
// not in the library).
QString linkTextOnOpen(const QString& info);
QString linkTextOnDrop(const QString& info);

// `handleGlobalKeys`: the tab shown after a key in a panel of `count` tabs, with wrapping:
// character 12 (Page Down) the next tab, 11 (Page Up) the previous one; -1 for any other key.
int tabAfterKey(int current, int count, int keyCode);

// The book filter the song chooser opens with when it picks a link: the book column of the
// editor's book list, except that a list whose only row is "** Kein Buch **" gives no filter.
QStringList chooserBooks(const QStringList& bookColumn);

// --- Strophes. A strophe is named by its index in the song; the editor's display order holds
// these indexes as text.

// The strophe keys' rules (song/StropheKeys.h), which the editor's lists use too.
using StropheKeys::automaticKey;
using StropheKeys::keyForNewStrophe;
using StropheKeys::keysForRebuild;
using StropheKeys::leadingNumber;
using StropheKeys::NewStropheKeys;

// The sort numbers, in row order, after the row `src` was dragged to row `newPosition` of a list
// of `rowCount` rows: the moved row ends at `newPosition` and the rows count 1..N in the new
// order. Empty when there is nothing to move (src outside the list, or dropped on its own row).
QList<int> sortNumbersAfterMove(int rowCount, int src, int newPosition);

// The display order after strophe `removed` left the song: its rows go, the rows naming a later
// strophe are lowered by one, all others stay as they were written.
QStringList orderAfterRemoval(const QStringList& order, int removed);

// The automatic display order, as keys, from the keys in strophe-list order: a key beginning
// with "r" or "c" (any case) is a refrain; all refrains follow each verse, or each run of verses
// that begin with one number (rounded; 0 for none), and come first when the top strophe is one.
QStringList automaticOrder(const QStringList& keys);

// The title the new-song sequence proposes for an imported song: the import's name without a
// final ".chim", then without a final ".ppt" (letter case ignored, each dropped once).
QString titleProposal(const QString& importtitle);

// A song that shares nothing with `song`: its strophes and orders are copies too. The library
// entry of a saved song takes one, so the editor's later edits reach nobody until saved.
std::shared_ptr<cFolie> songCopy(const cFolie& song);

} // namespace SongEditorRules
