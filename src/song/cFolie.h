#pragma once
// A song in memory: titles, language, colours, strophes, display orders, linked songs,
// copyright line, song-book entries, categories, id and change stamp, and the unknown XML
// elements read from its file, written back unchanged at the end of their sections.
//
// The file operations return true when they FAILED and false when they succeeded, and report
// their own failures (error list for reading, message box for writing). The song XML file
// (savexmldata, savetofile, openXML) is described at its writer in cFolieXml.cpp.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "shell/Constant.h"
#include "song/BookRows.h"
#include "song/BuchhinweisRow.h"
#include "song/SongLibraryEntry.h"
#include "song/cReihenfolgeFolie.h"
#include "song/cStrophe.h"

class BinaryReader;
class ContentBox;
class TextMeasurer;
class csLiedfolienLayout;

class cFolie : public StrophenKeySource {
public:
    cFolie();

    QStringList titel;
    QString sprache;
    QColor cText{0, 0, 0};
    QColor cBack{0, 0, 0};
    QList<cStrophePtr> strophen;
    // rf[0] is the song's own order and the only one stored in the file; never empty.
    QList<cReihenfolgeFoliePtr> rf;
    QStringList verknFolien;
    QString file; // absolute path of the song's file; empty while it has none
    QString Copyright;
    qint32 CpShow = 0;
    qint32 cpSize = 0;
    QString cpSchrift;
    bool cpBold = false;
    bool cpItalic = false;
    bool cpUnderline = false;
    // A row with empty name and number stands for no book. A new song has one such row; a
    // song read from the XML file has exactly the file's entries (possibly none).
    QList<BuchhinweisRow> buchhinweis;
    qint32 ausrichtung = 0;
    qint32 fileVersion = 0; // 1..3 older binary file, 4 XML file
    bool fileVersionOld = false;
    QStringList xmladdallg;
    QStringList xmladdTitel;
    QStringList xmladdFarben;
    QStringList xmladdRF;
    QStringList xmladdStrophen;
    QStringList xmladdVerkn;
    QStringList xmladdcopyright;
    QStringList xmladdbuch;
    QString id;
    QString lastchanged;
    QStringList kategorien;
    QStringList xmladdkategorien;
    std::weak_ptr<SongLibraryEntry> sitem; // the library entry that loaded the song
    QString notiz;
    QPointer<QObject> winEdit; // the song editor showing the song
    QString ccli_ID;
    QString Tonart;
    QString versionsinfo;

    // Display names: all titles " / " joined, then " (versionsinfo)"; without titles the
    // file's name or "".
    QString gibName() const;
    QString gibName(bool all) const;
    // Strophe texts joined by the unit separator (code 31).
    QString gibText() const;
    // What the library searches: titles, strophe texts, copyright, book entries.
    QString gibGanzenText() const;

    // Book entries. mode 1: the first row only.
    QString gibbuchhinweis(qint32 mode) const;
    QString gibBucheintrag(qint32 row) const;
    // Sort key "Book Nr.0012"; grows the table to row + 1 rows. A negative row throws
    // OutOfBoundsException.
    QString getSortBucheintrag(qint32 row);
    // The rows a book-entry list shows: (book, number), "** Kein Buch **" for no book.
    QList<std::pair<QString, QString>> buchhinweisListRows() const;
    static inline const QString& keinBuch = BookRows::keinBuch;

    bool istInBuch(const QString& book) const;
    bool istInKategorie(const QString& category) const;
    // Registers the song's categories with the library at level 1.
    void Kategorie_Aktua() const;

    qint32 gibAnzahlFolien() const;
    QString getStrophenKey(qint32 index) const;

    // A new id unique within the run: stamp of now, ".", last four digits of the tick count.
    void setid();

    // The song XML document from root start tag to root end tag. Writes default fonts and
    // sizes into the song and registers its book names with the library.
    QString savexmldata();
    // Writes the song to `file` (asking for one first when it has none). True on failure,
    // also when the user cancelled the name.
    bool savetofile();
    // Reads a song XML file into this newly constructed song. True only when it could not
    // start reading; a damaged file still gives false, with what was read and the song
    // marked as incompletely read.
    bool openXML(const QString& path);
    // The same for the bytes already read from `path`.
    bool openXML(const QString& path, const QByteArray& bytes);

    // Loading, saving and export (cFolieFiles.cpp). open chooses the reader by the file's
    // first five bytes and registers the song's books and categories with the library;
    // open(name, flag) opens a plain file name of the songs folder (the flag has no effect).
    bool open(const QString& path);
    bool open(const QString& name, bool flag);
    // Stamps lastchanged (and gives a song without id a run-unique one), then savetofile.
    bool save();
    // Writes an XML copy to a place the user chooses over `window`; true when cancelled or
    // failed. The song keeps its own file. (`export` is a C++ keyword.)
    bool export_(QObject* window);

    // The older binary song file, versions 1 to 3 (cFolieOld.cpp). openold fills this newly
    // constructed song from the stream (null: reported as not opened); saveold exports
    // version 3 to a place the user chooses over `window`; saveolddata gives those bytes.
    bool openold(BinaryReader* stream);
    bool saveold(QObject* window);
    QByteArray saveolddata() const;
    // The name export dialogs propose: gibName() with "/" as "_", then ".rare".
    QString exportFileName() const;

    // A read that stopped early (damaged file, error while reading) marks the song with
    // the file it came from; such a song is never written over that file.
    bool readIncomplete() const { return !incompleteSource_.isEmpty(); }
    QString incompleteSource() const { return incompleteSource_; }
    void markReadIncomplete(const QString& path) { incompleteSource_ = path; }

    // Lays out every strophe into the content box for the display order (see
    // cFolieLayout.cpp): fx is the pixels per per-cent unit of the output's width. fixedSize
    // and fy are taken for the callers' sake and not consulted. Measures with a
    // FontTextMeasurer unless a measurer is given. Changes neither song, box nor order.
    std::shared_ptr<csLiedfolienLayout> createFolienLayout(const ContentBox& box,
                                                           const cReihenfolgeFolie& order,
                                                           bool fixedSize, double fx,
                                                           double fy) const;
    std::shared_ptr<csLiedfolienLayout> createFolienLayout(const ContentBox& box,
                                                           const cReihenfolgeFolie& order,
                                                           bool fixedSize, double fx, double fy,
                                                           TextMeasurer& measurer) const;

    // StrophenKeySource
    int strophenCount() const override { return int(strophen.size()); }
    QString strophenKey(int index) const override { return getStrophenKey(index); }

private:
    QString incompleteSource_;
};

using cFoliePtr = std::shared_ptr<cFolie>;
