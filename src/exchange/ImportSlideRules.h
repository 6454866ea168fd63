#pragma once
// What the import wizard does with the slides of a read import file, without its window: the
// text of a slide, switching off blank slides and blocks, writing a toggled check box back into
// the file's flags, the captions of the line type codes, and the clean-up of both ends of a
// line.
//
// Line type codes: empty or "0" strophe text, "1" title, "2" song-book entry, "3" copyright,
// "4" a note that is not used.

#include <QString>
#include <optional>

class myImportParser;

namespace ImportSlideRules {

// Every block of the slide, switched off or not, each followed by two line ends. Empty for an
// index that names no slide.
QString getSlideText(const myImportParser& item, qint32 index);

// Switches off every slide whose text is blank after trAll (its blocks keep their flags), and
// in the other slides every block that is blank after trAll. Never switches anything on.
void uncheckunusedtext(myImportParser& item);

// A check box of the slide list toggled to `checked`: a slide row (kind not "1") names its
// slide by the number `key` begins with, a block row (kind "1") its slide and block as
// "slide#block". A key that names nothing changes nothing.
void EnableText(myImportParser& item, const QString& kind, const QString& key, bool checked);

// The caption of a line type code; none for a code outside the table, whose caption stays.
std::optional<QString> typeCaption(const QString& code);

// `s` without `t` at either end, blanks trimmed after each removal; letter case ignored.
// `s` is not trimmed before the first test. `t` must not be empty.
QString trStr(const QString& s, const QString& t);
// Blanks trimmed, then line ends, line feeds, carriage returns, vertical tabs and tabs taken
// off both ends, each once in this order.
QString trAll(const QString& s);

// The whole number a text begins with; 0 when it begins with none.
qint32 integerValue(const QString& text);

} // namespace ImportSlideRules
