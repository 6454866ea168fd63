#pragma once
// "Fertig" of the single-song import: the collected titles, song-book rows and copyright and
// the grouped strophes go into a song editor through the calls below, which the song editor's
// wiring implements over its controls.
//
// Strophes that still carry paragraphs are appended in the order the text first met them,
// with their keys; every row of the strophe list becomes one display-order row naming its
// strophe's place among the appended ones, after the strophes the editor's song held before.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "platform/Seam.h"

class ImportSingleText;

// What the hand-over needs of one song editor.
class ImportSingleEditor {
public:
    virtual ~ImportSingleEditor();
    virtual void appendTitle(const QString& title) = 0;
    virtual int bookRowCount() const = 0;
    virtual void appendBook(const QString& book, const QString& number) = 0;
    virtual void setCopyright(const QString& text) = 0;
    // Strophes of the editor's song before the hand-over.
    virtual int strophenCount() const = 0;
    // The editor's appendStrophen: the strophes (text, key) appended in one go, in order; an
    // empty or taken key becomes the next free number.
    virtual void appendStrophen(const QList<std::pair<QString, QString>>& strophes) = 0;
    virtual void appendOrderRow(const QString& row) = 0;
    // Preview, order keys, unsaved mark, the new-song timer.
    virtual void importSingleFine() = 0;
};

// Song editors for the import window. A seam (platform/Seam.h): the fallback has none.
class ImportSingleEditors : public Seam<ImportSingleEditors> {
public:
    virtual ~ImportSingleEditors();
    // A new song editor with a new empty song started for a pasted song (`importSingleStart`
    // with the main window), not yet shown; none without editors.
    virtual QObject* startEditor() = 0;
    // The hand-over calls on an open editor; none for an object that is no song editor.
    virtual std::unique_ptr<ImportSingleEditor> editorFor(QObject* editor) = 0;
    static ImportSingleEditors& fallback();
};

namespace ImportSingleHandover {

struct Content {
    QStringList titles;
    QList<std::pair<QString, QString>> books; // book, number
    QString copyright;
};

// Hands everything to `editor`. With a bound editor (`newEditor` false) an empty copyright
// leaves the editor's as it is; a new editor takes it in any case.
void handOver(ImportSingleText& engine, const Content& content, ImportSingleEditor& editor,
              bool newEditor);

} // namespace ImportSingleHandover
