#pragma once
// The file types the program creates or offers in its file dialogs. A type joins a name
// with its extension; the file dialogs filter by it. Mac type and creator codes are kept for
// reference only: Linux files carry none.

#include <QString>
#include <QStringList>

struct FileType {
    QString Name;
    QString Extensions; // ".rare", or empty for none
    QString MacType;
    QString MacCreator;

    // A filter for QFileDialog: "Chorallumiant Show (*.chsw)"; types without an extension
    // accept every file.
    QString filter() const;
    bool matches(const QString& fileName) const;
};

namespace FileTypes {

void _Initialize();

const FileType& Text();
const FileType& ChorallumiantFolie();
const FileType& ChorallumiantShow();
const FileType& Voreinstellungen();
const FileType& SpecialAny();
const FileType& Helperapp();

// The type of the given name ("Chorallumiant Folie", "special/any", ...); SpecialAny for
// names it does not know.
const FileType& byName(const QString& name);

// Filters of the file choosers for what the program reads: the expected files first, every
// file as the second choice.
QString pictureFilter();
QString movieFilter();
QString ccliFilter();
QString anyFilter();

// The folder a file chooser opens in: the given one when it exists, else the user's documents
// folder, else the home folder; never the folder the program was started in.
QString chooserFolder(const QString& folder);

} // namespace FileTypes
