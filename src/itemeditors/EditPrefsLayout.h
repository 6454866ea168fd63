#pragma once
// The arithmetic of the item settings pane: how its collapsible sections stack inside the
// scrolled area, the scroll range that follows from their height, and which row of a numeric
// popup stands for a stored number. The pane only moves widgets to what these return.

#include <QList>
#include <QStringList>
#include <memory>

namespace EditPrefsLayout {

struct Section {
    bool headerVisible = false;
    bool expanded = true;
    int bodyHeight = 0;
};

struct Placed {
    int headerTop = 0;
    int bodyTop = 0;
    bool bodyVisible = false;
};

struct Stack {
    // One entry per section, in the order given; a section whose header is hidden keeps
    // its body hidden and its tops at 0.
    QList<Placed> sections;
    // Height of the whole stack from the top of its first section, whatever the scroll offset.
    int contentheight = 0;
};

// Stacks the sections from the top, moved up by the scroll offset: a visible header stands
// 2 pixels below the running position, its body 22, and the next section begins 23 pixels
// below the header's running position plus the body's height when it is expanded.
Stack stack(const QList<Section>& sections, int scrollValue);

struct ScrollRange {
    int maximum = 0;
    int pageStep = 0;
};

// The scroll bar's maximum (never below 0) and page step for a pane of `paneHeight` pixels.
ScrollRange scrollRange(int contentheight, int paneHeight);

// The row whose value (the number at the start of its text) is the largest not above `value`:
// the first row for values below every row, the last one for values above all; -1 for no
// rows. The rows must be in ascending order of value.
int selValueRow(const QStringList& rows, int value);

} // namespace EditPrefsLayout

namespace EditPrefsLayout {

// A number written by a pattern: '#' a digit shown only where significant, '0' a digit always
// shown, '.' the decimal point, a leading '-' a minus sign for a negative value; rounded to the
// pattern's decimal places. "-###.#00" writes 12.5 as "12.500" and -0.25 as "-.250".
QString formatPattern(double value, const QString& pattern);

// The pattern of the position and size fields.
inline const QString positionPattern = QStringLiteral("-###.#00");

} // namespace EditPrefsLayout

class cSObject;

namespace EditPrefsLayout {

// The first step of row `row` of an item list: the steps of the objects above it (only those
// that exist); without objects given, the row itself.
int stepOfRow(const QList<std::shared_ptr<cSObject>>* objects, int row);

// The running presentation's step after the rows `removed` (any order) were taken out of the
// item: rows above it move it up by one, and removing the row it shows moves it to the row
// above (never below 0).
int stepAfterRemoval(QList<int> removed, int step);

} // namespace EditPrefsLayout

namespace EditPrefsLayout {

// The display-time rows of the copyright and song-book placeholders: their texts and the
// codes they store.
const QStringList& fadeInRows();
const QList<int>& fadeInTags();
// The row that shows a stored display-time code: a negative code its own row ("Erste
// Strophe" for one without), 0 or more the next longer time, at most "für 20 Sek.".
int fadeInRow(int code);

// Seconds as typed into a field of the pane (the number at the start; "," and "." alike mark
// the decimals, whatever the locale) in whole milliseconds, held within the 32-bit range: the
// countdown's length and an item's automatic advance.
qint32 secondsMsecs(const QString& text);
qint32 countdownMsecs(const QString& text);
// Milliseconds as the countdown field shows them: 90000 as "90", 1500 as "1.5".
QString countdownText(qint32 msecs);

// A position field's value as typed: its first "," read as the decimal point.
double positionValue(QString text);

} // namespace EditPrefsLayout
