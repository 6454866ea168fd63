#pragma once
// The hidden temporary files that writers put beside the file they are about to write, before
// it takes the file's place: "<folder>/.<name><mark><6 letters or digits>". Each writer has its
// own mark (".chorsave-" for saves, ".chorsync-" for a synchronisation's take-over), so one
// writer's sweep never removes another's file.
//
//   const QString temporary = TemporaryName::candidate(folder, "Lied.rare", ".chorsave-");
//   // -> "<folder>/.Lied.rare.chorsave-aB3xY9"

#include <QString>

namespace TemporaryName {

// A path for a temporary file of `name` in `folder`, with six random letters or digits; the
// caller creates it exclusively and tries again while the path is taken.
QString candidate(const QString& folder, const QString& name, const QString& mark);

// Whether a file name is such a temporary file of this mark: a leading dot, something before
// the mark and exactly six ASCII letters or digits after it.
bool matches(const QString& fileName, const QString& mark);

// Removes the temporary files of this mark in the folder that this user owns and that are at
// least a minute old: a younger one may belong to a write still running in another copy of the
// program. Links are left alone.
void removeLeftovers(const QString& folder, const QString& mark);

} // namespace TemporaryName
