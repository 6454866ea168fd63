#pragma once
// Names read from files, listings, preferences or callers that stand for an item directly
// inside a known folder, and the quoting of names in messages.

#include <QString>

// A name that names an item directly inside its folder: not empty, no '/', no NUL, not "."
// or "..".
bool isPlainName(const QString& name);

// The path of `name` inside `folder`, or empty when the folder is not known or the name is not
// plain: a name from a file never reaches outside its folder.
QString fileInFolder(const QString& folder, const QString& name);

// A name in double quotes, as the messages show it: "Lied.rare".
QString quoted(const QString& name);

// The file name of a path, quoted: "/bib/Folien/Lied.rare" gives "Lied.rare" in quotes.
QString quotedFileName(const QString& path);

// The names tried, in order, for a file that must not replace one of the same name in its
// target folder: the name itself (`attempt` -1), then "0<name>", "1<name>", … .
QString numberedName(const QString& name, int attempt);
