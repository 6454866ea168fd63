#pragma once
// The song-list export: the rows of the main window's song list as an HTML page with a table,
// a tab-separated text file or a fixed-width text file. The title is always written; the
// language, the song books and the linked songs are optional columns.
//
// HTML (header row without its </TR>, as the page has always been written):
//   <HTML>                                   ... <TABLE BORDER=1 CELLSPACING=2 CELLPADDING=5>
//   <TR>
//   <TD VALIGN="TOP">Titel</TD>               one header cell per chosen column
//   <TR>
//   <TD VALIGN="TOP">Lobe den Herren</TD>     one cell per chosen column, " / " as <BR>
//   </TR>                                     ... </TABLE> </BODY> </HTML>
// Cell values are escaped (& < > "), so a title from an import cannot put markup into a page.
//
// Text formats: "Liedsammlung", "Stand: <date>", an empty line, then a line per row. Tab-
// separated: the chosen fields joined by tabs, the links field only when the song has links.
// Fixed-width: the title filled with blanks to 44 characters, the language to 14, the books
// to 30 (never cut), then a blank and the links when the song has any. Tabs and line breaks
// inside a value become blanks, so a value never splits a row or shifts its columns.
//
// Every format is UTF-8 with LF line ends.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One row of the song list: the song's file name (its key in the library), one of its titles,
// its language and its song-book text ("EG Nr. 12 / Liederheft").
struct SongListExportRow {
    QString fileName;
    QString title;
    QString language;
    QString books;
};

// The rows to export, in list order; the main window's song list implements it.
class SongListRowSource {
public:
    virtual ~SongListRowSource();
    virtual int rowCount() const = 0;
    virtual SongListExportRow exportRow(int row) const = 0;
};

struct SongListExportColumns {
    bool sprache = true;
    bool buecher = true;
    bool verkn = false;
};

namespace SongListExport {

enum Format { Html = 0, Tsv = 1, Text = 2 };

// The linked songs of a row's song; none when the library has no entry for the file name or
// the entry yields no song.
using LinkLookup = std::function<std::optional<QStringList>(const QString& fileName)>;
std::optional<QStringList> libraryLinks(const QString& fileName);

QByteArray writeHTML(const SongListRowSource& rows, const SongListExportColumns& columns,
                     const QString& date, const LinkLookup& links = libraryLinks);
QByteArray writetsv(const SongListRowSource& rows, const SongListExportColumns& columns,
                    const QString& date, const LinkLookup& links = libraryLinks);
QByteArray writetext(const SongListRowSource& rows, const SongListExportColumns& columns,
                     const QString& date, const LinkLookup& links = libraryLinks);
QByteArray write(Format format, const SongListRowSource& rows, const SongListExportColumns& columns,
                 const QString& date, const LinkLookup& links = libraryLinks);

// ".html", ".tsv", ".txt".
QString extension(Format format);
// The date of the "Stand: " line: the system's short date form.
QString standDate(const QDate& date);

// Writes the file as a whole (an existing file is kept when the write fails); false on failure.
bool exportToFile(const QString& path, Format format, const SongListRowSource& rows,
                  const SongListExportColumns& columns);

inline const QString writeFailedMessage =
    QStringLiteral("Die Datei konnte nicht geschrieben werden.");

} // namespace SongListExport
