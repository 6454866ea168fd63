#pragma once
// The import inbox: the prepared import files (".chim") that the PowerPoint helper program
// leaves in the library's folder "Import", which the import wizard takes one at a time. A file
// is read into a new reader and then leaves the inbox: a file that was read is deleted; a file
// that cannot be opened, stops at an XML error, has no import root or more slides than a song
// (myImportParser::maxSlides) is moved into "Import/Fehlerhaft" instead, so its content is not
// lost (the slides read before the stop are still offered). A file that cannot be deleted or moved
// stays in the inbox and is found again by the next run.
//
// Also the rules that place the wizard beside the song editor it opened, over screen
// rectangles (index 0 the main screen).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class myImportParser;

namespace ImportInbox {

inline const QString damagedFolderName = QStringLiteral("Fehlerhaft");
inline const QString movedNote =
    QStringLiteral("Die Datei wurde in den Ordner \"Import/Fehlerhaft\" verschoben.");

// The files to take, as paths: the visible entries of `folder` whose names end in ".chim"
// (letter case ignored), in name order. Entries of sub-folders are not looked at.
QStringList importFiles(const QString& folder);

// What reading one file gave.
struct ReadResult {
    // There are slides to offer: the file was parsed, also when an XML error stopped it.
    bool read = false;
    // Cannot be opened, stopped at an XML error or at the bound of slides, or not an import
    // file.
    bool damaged = false;
    // The error-list entry; none when the message is empty.
    QString message;
    QString detail;
    // A note for an unexpected failure of the reading; empty when none.
    QString note;
};

// Reads `path` into a new reader stored in `item`; a file that cannot be opened, or that the
// check before the reading refuses, leaves `item` as it was. Reports nothing itself.
ReadResult openFile(const QString& path, std::shared_ptr<myImportParser>& item);

// Moves a file into the sub-folder "Fehlerhaft" of its folder (made when missing) under its
// own name or the first free "<n><name>" for n from 0; a name there is never overwritten.
// The new path; "" when the file stays where it is.
QString moveToDamaged(const QString& file);

// Reads the file (openFile), takes it out of the inbox (deleted, or moved when damaged) and
// reports the error-list entry (with movedNote once the file was moved) and the note through
// Constant. True when there are slides to offer.
bool takeFile(const QString& path, std::shared_ptr<myImportParser>& item);

// The note after a file could not be read: "Die Datei <name> konnte nicht geöffnet werden."
QString notOpenedNote(const QString& path);

// Where the wizard goes below the song editor (frame bounds): `gap` pixels under the editor's
// bottom edge and 10 pixels right of its left edge; a top below the main screen's height
// becomes that height minus 30.
QPoint belowEditor(const QRect& editor, int gap, const QRect& mainScreen);

// The wizard's top after its editor closed: for each screen in order, when the wizard's
// top-left corner lies strictly inside it and its bottom edge below the screen's bottom edge,
// the bottom goes 2 pixels below the screen's bottom edge.
int keptOnScreen(const QRect& wizard, const QList<QRect>& screens);

} // namespace ImportInbox
