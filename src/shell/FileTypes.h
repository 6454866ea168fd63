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

} // namespace FileTypes
