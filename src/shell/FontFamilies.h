#pragma once
// Stored font names against the installed families. Songs, shows and templates name their
// fonts as written on the machine that made them ("Verdana"); where that family is not
// installed the font database draws the text with a substitute (fontconfig's choice, e.g.
// DejaVu Sans). A font menu shows the family really drawn, while the stored name is kept.

#include <QString>
#include <QStringList>

namespace FontFamilies {

// The name every new text gets when nothing else is chosen.
inline const QString standardFont = QStringLiteral("Verdana");

// The family the font database draws a font of that name with: the name itself when it is
// installed, else its substitute. Empty for an empty name.
QString drawnFamily(const QString& name);

// The row of a font menu listing families that stands for the stored name: the last row
// with exactly that name, else the last row of the family it is drawn with (compared without
// case); -1 when neither is listed.
int menuRow(const QStringList& families, const QString& name);

} // namespace FontFamilies
