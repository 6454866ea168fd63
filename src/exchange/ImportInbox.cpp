/*
 * Finds the import files of a folder, reads one into a parser and clears it out of the folder.
 * takeFile drives this: openFile turns every outcome into a ReadResult, whose damaged flag decides
 * between moving the file to the subfolder for damaged files and deleting it, while its texts
 * decide what the user is told. Two further functions work out window positions from rectangles
 * alone.
 */
#include "exchange/ImportInbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/myImportParser.h"
#include "platform/Exceptions.h"
#include "platform/PlainName.h"
#include "shell/Constant.h"

namespace ImportInbox {

namespace {

// Names tried in "Fehlerhaft" before the file is left in the inbox.
constexpr int maxNumberedNames = 1000;

ReadResult unreadable(const QString& name) {
    ReadResult r;
    r.damaged = true;
    r.message = QStringLiteral("Die Datei ") + quoted(name) +
                QStringLiteral(" konnte nicht geöffnet werden.");
    r.detail = r.message + QStringLiteral(" Möglicherweise ist sie schon geöffnet.");
    return r;
}

// Sets read as well as damaged: the file leaves the inbox as damaged, yet takeFile returns true
// and the caller holds the parser with whatever it got from the file.
ReadResult badStructure(const QString& name, const QString& where) {
    ReadResult r;
    r.read = true;
    r.damaged = true;
    r.message = QStringLiteral("Fehler beim Einlesen der Datei ") + quoted(name) + u'.';
    r.detail = QStringLiteral("Fehler beim Einlesen der Datei ") + quoted(name) +
               QStringLiteral(", die Datei hat einen ungültigen Aufbau.");
    if (!where.isEmpty())
        r.detail += Constant::platformEndOfLine + Constant::platformEndOfLine + where;
    return r;
}

// Refused before any reading (an encoding, a document type or a start tag the reader is not
// given): there is nothing to offer.
ReadResult refused(const QString& name, const QString& reason) {
    ReadResult r;
    r.damaged = true;
    r.message = QStringLiteral("Fehler beim Einlesen der Datei ") + quoted(name) + u'.';
    r.detail = QStringLiteral("Fehler beim Einlesen der Datei ") + quoted(name) + u':' +
               Constant::platformEndOfLine + Constant::platformEndOfLine + reason;
    return r;
}

// Fills only the note, so takeFile shows a message box and adds nothing to the error list.
ReadResult failed(const QString& note) {
    ReadResult r;
    r.damaged = true;
    r.note = note;
    return r;
}

} // namespace

QStringList importFiles(const QString& folder) {
    QStringList out;
    // QDir takes an empty path for the current directory, whose files must not be swept up.
    if (folder.isEmpty())
        return out;
    // With the System flag the listing also holds dangling links, which the exists() test below
    // drops.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        if (entry.exists() && !entry.isHidden() &&
            entry.fileName().right(5).compare(QLatin1String(".chim"), Qt::CaseInsensitive) == 0)
            out.append(entry.absoluteFilePath());
    return out;
}

ReadResult openFile(const QString& path, std::shared_ptr<myImportParser>& item) {
    const QString name = QFileInfo(path).fileName();
    try {
        auto reader = std::make_shared<myImportParser>();
        if (!reader->readFile(path))
            return unreadable(name);
        if (reader->refused)
            return refused(name, reader->errorText);
        // From here on the caller gets the parser, even when a syntax error, a missing root or too
        // many slides is reported below. The returns above leave the caller's pointer as it was.
        item = reader;
        if (reader->syntaxError)
            return badStructure(name, QStringLiteral("Zeile: %1, Spalte: %2 Typ: %3")
                                          .arg(reader->errorLine)
                                          .arg(reader->errorColumn)
                                          .arg(reader->errorNumber));
        if (!reader->importRoot)
            return badStructure(name, QString());
        if (reader->tooLarge) {
            ReadResult r;
            r.read = true;
            r.damaged = true;
            r.message = QStringLiteral("Die Datei ") + quoted(name) +
                        QStringLiteral(" hat zu viele Folien für ein Lied.");
            r.detail = QStringLiteral("Die Datei %1 hat mehr als %2 Folien oder %3 Texte; so "
                                      "viele hat kein Lied. Angeboten werden die ersten %4 "
                                      "Folien.")
                           .arg(quoted(name))
                           .arg(myImportParser::maxSlides)
                           .arg(myImportParser::maxTexts)
                           .arg(reader->slides.size());
            return r;
        }
        ReadResult r;
        r.read = true;
        return r;
    } catch (const OutOfBoundsException&) {
        return failed(QStringLiteral("exp winImport.openFile: OutOfBounds"));
    } catch (const NilObjectException&) {
        return failed(QStringLiteral("exp winImport.openFile: Nil object"));
    } catch (...) {
        return failed(QStringLiteral("exp winImport.openFile"));
    }
}

// Gives the new path, or an empty string when the file could not be moved, which takeFile reads as
// "still in the inbox".
QString moveToDamaged(const QString& file) {
    const QFileInfo info(file);
    const QString damaged = info.dir().filePath(damagedFolderName);
    if (!QDir().mkpath(damaged))
        return QString();
    const QString name = info.fileName();
    // QFile::rename never replaces an existing file.
    for (int n = -1; n < maxNumberedNames; ++n) {
        // n runs from -1 to 999, so at most 1001 names are tried.
        const QString target = QDir(damaged).filePath(numberedName(name, n));
        if (!QFileInfo::exists(target) && QFile::rename(file, target))
            return target;
        // Once the source itself is gone, no other name can succeed, so the loop ends early.
        if (!QFileInfo::exists(file))
            return QString();
    }
    return QString();
}

bool takeFile(const QString& path, std::shared_ptr<myImportParser>& item) {
    ReadResult r = openFile(path, item);
    bool moved = false;
    // Must follow openFile, since the file is moved or deleted here. The result tells whether the
    // move worked, so that the moved note is added only when it is true.
    if (r.damaged)
        moved = !moveToDamaged(path).isEmpty();
    else
        QFile::remove(path);
    const QString movedText = Constant::platformEndOfLine + Constant::platformEndOfLine + movedNote;
    if (!r.message.isEmpty())
        Constant::gibFehler(r.message, moved ? r.detail + movedText : r.detail);
    if (!r.note.isEmpty())
        Constant::myMsgBox(moved ? r.note + movedText : r.note);
    // Tells whether there is something to offer, not whether the file was sound: a file with too
    // many slides gives true although it was moved away.
    return r.read;
}

QString notOpenedNote(const QString& path) {
    return QStringLiteral("Die Datei ") + QFileInfo(path).fileName() +
           QStringLiteral(" konnte nicht geöffnet werden.");
}

QPoint belowEditor(const QRect& editor, int gap, const QRect& mainScreen) {
    // With an editor at top 100, height 600 and gap 10 the result is 710. On a screen 1080 high, a
    // computed top of 1160 becomes 1050, so a strip of 30 pixels stays visible.
    int top = editor.top() + editor.height() + gap;
    if (top > mainScreen.height())
        top = mainScreen.height() - 30;
    return QPoint(editor.left() + 10, top);
}

int keptOnScreen(const QRect& wizard, const QList<QRect>& screens) {
    int top = wizard.top();
    const int left = wizard.left();
    for (const QRect& s : screens) {
        const int bottom = s.top() + s.height();
        // The window's top left corner picks the screen, and it must lie strictly inside. On a
        // screen from 0 to 1080, a window 400 high at top 800 would end at 1200, so it moves up to
        // 682.
        if (s.top() < top && top < bottom && s.left() < left && left < s.left() + s.width() &&
            top + wizard.height() > bottom)
            top = bottom - wizard.height() + 2;
    }
    return top;
}

} // namespace ImportInbox
