#pragma once
// The arithmetic of the item settings pane: how its collapsible sections stack inside the
// scrolled area, the scroll range that follows from their height, and which row of a numeric
// popup stands for a stored number. The pane only moves widgets to what these return.

#include <QList>
#include <QStringList>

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

} // namespace EditPrefsLayout
