#pragma once
// The library root and its three folders: songs ("Folien" where the root has it, else
// "Songs"), pictures ("Pictures") and templates ("Vorlagen" where the root has it, else
// "Templates"), and the program folder that holds the sample library.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Library {

// The library root: the chosen folder (prefs::libraryrootfolder), or the program folder when
// none is set.
QString getLibraryRoot();

// Finds the three folders below getLibraryRoot(), creates the missing ones and stores
// them in App().foFolien, foPictures and foVorlagen. A folder that cannot be had (not
// creatable, or the name taken by a plain file) leaves its field as it was. Reports nothing.
void createLibraryFolders();

// The folder that holds the program's own files: next to the executable in the build tree,
// <prefix>/share/chorallumiant when installed. A test may point it elsewhere.
QString programFolder();
void setProgramFolderForTesting(const QString& folder);

// The library folder offered in the user's Documents folder: ".../chorallumiant Bibliothek".
QString documentsLibraryFolder();

// The visible items of a folder (names not starting with '.'), files and sub-folders alike,
// sorted by name; empty when the folder does not exist.
QStringList visibleNames(const QString& folder);
// The same names, each song file (".rare", in any letter case) with its modification time
// (seconds since 1904, as cRareNode keeps it) at the same place of `dates`; 0 for the other
// items and for a file whose time cannot be read.
struct DatedNames {
    QStringList names;
    QList<double> dates;
};
DatedNames visibleNamesDated(const QString& folder);

// The items of `folder` (hidden ones included) by their names folded for a comparison without
// letter case (CiDictionary::fold). The library keeps one song per name whatever its letter
// case, so a new file whose name is taken this way would hide the other, or be hidden.
QHash<QString, QString> spellings(const QString& folder);
// The name under which `folder` holds an item called `name` but for letter case, or "".
QString existingSpelling(const QString& folder, const QString& name);

} // namespace Library
