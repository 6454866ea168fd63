/*
 * Renders the song list into UTF-8 bytes in one of three layouts and saves them. write() picks the
 * renderer, which pulls the rows one at a time from the source, gathers finished lines in an
 * ExportLines and calls the link lookup only when the links column is chosen. The whole document
 * is built in memory before SafeFile receives it.
 */
#include "exchange/SongListExport.h"

#include <QLocale>

#include "library/cRareNode.h"
#include "platform/SafeFile.h"
#include "shell/AppState.h"

SongListRowSource::~SongListRowSource() = default;

namespace SongListExport {

namespace {

// Joins the linked titles and is also what the HTML page looks for in the books text. It contains
// no character that HTML escaping changes, so it can still be found after escaping.
const QString columnSeparator = QStringLiteral(" / ");

class ExportLines {
public:
    void add(const QString& line) {
        bytes_ += line.toUtf8();
        bytes_ += '\n';
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// & < > and " as entities.
QString htmlEscaped(const QString& value) {
    return value.toHtmlEscaped();
}

// Inserts the value as it stands, because some callers pass entities or <BR>; text from a row must
// be escaped before it gets here.
QString cell(const QString& value) {
    return QStringLiteral("<TD VALIGN=\"TOP\">") + value + QStringLiteral("</TD>");
}

// A value in a text line: a tab or a line break inside it would split the row or shift its
// columns.
QString flat(QString value) {
    // Each character is replaced one for one, so the length stays the same: a CR LF pair becomes
    // two blanks.
    for (QChar& c : value)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return value;
}

// Blanks behind the value up to the width, counted in characters; never shortened.
QString filled(const QString& value, int width) {
    // Counts code points, since a character beyond the 16-bit range takes two QChars and would
    // otherwise be padded one blank short. At width 44, a title of 40 characters gets 4 blanks and
    // one of 50 stays whole, pushing the later columns to the right.
    const int length = int(value.toUcs4().size());
    return length < width ? value + QString(width - length, u' ') : value;
}

void textHead(ExportLines& out, const QString& date) {
    out.add(QStringLiteral("Liedsammlung"));
    out.add(QStringLiteral("Stand: ") + date);
    out.add(QString());
}

} // namespace

// An empty list means a song without links, while none means no song was found; the three
// renderers treat both alike.
std::optional<QStringList> libraryLinks(const QString& fileName) {
    const cRareNodePtr entry = App().gibFolie(fileName);
    if (!entry)
        return std::nullopt;
    const cFoliePtr song = entry->rare();
    if (!song)
        return std::nullopt;
    return song->verknFolien;
}

QByteArray writeHTML(const SongListRowSource& rows, const SongListExportColumns& columns,
                     const QString& date, const LinkLookup& links) {
    ExportLines out;
    out.add(QStringLiteral("<HTML>"));
    out.add(QStringLiteral("<HEAD>"));
    out.add(
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">"));
    out.add(QStringLiteral("<TITLE>Liedsammlung</TITLE>"));
    out.add(QStringLiteral("</HEAD>"));
    out.add(QStringLiteral("<BODY>"));
    out.add(QStringLiteral("<H2>Liedsammlung</H2><BR>"));
    out.add(QStringLiteral("<H3>Stand: ") + htmlEscaped(date) + QStringLiteral("</H3><BR><BR>"));
    out.add(QStringLiteral("<TABLE BORDER=1 CELLSPACING=2 CELLPADDING=5>"));
    out.add(QStringLiteral("<TR>"));
    out.add(cell(QStringLiteral("Titel")));
    if (columns.sprache)
        out.add(cell(QStringLiteral("Sprache")));
    if (columns.buecher)
        out.add(cell(QStringLiteral("Buch")));
    if (columns.verkn)
        out.add(cell(QStringLiteral("Verkn&uuml;pfung")));
    // The count is read once, so the source must not lose rows while the export runs.
    const int n = rows.rowCount();
    for (int i = 0; i < n; ++i) {
        const SongListExportRow row = rows.exportRow(i);
        out.add(QStringLiteral("<TR>"));
        out.add(cell(htmlEscaped(row.title)));
        if (columns.sprache)
            out.add(cell(htmlEscaped(row.language)));
        // Escaping comes first, or the inserted <BR> would be escaped too: "A & B / C" becomes "A
        // &amp; B<BR>C".
        if (columns.buecher)
            out.add(cell(htmlEscaped(row.books).replace(columnSeparator, QStringLiteral("<BR>"))));
        if (columns.verkn) {
            const std::optional<QStringList> linked = links(row.fileName);
            const QString text = linked ? linked->join(columnSeparator) : QString();
            // A missing song and a song without links both get a non-breaking space, so the cell
            // is never empty.
            out.add(cell(text.isEmpty()
                             ? QStringLiteral("&nbsp;")
                             : htmlEscaped(text).replace(columnSeparator, QStringLiteral("<BR>"))));
        }
        out.add(QStringLiteral("</TR>"));
    }
    out.add(QStringLiteral("</TABLE>"));
    out.add(QStringLiteral("</BODY>"));
    out.add(QStringLiteral("</HTML>"));
    return out.bytes();
}

QByteArray writetsv(const SongListRowSource& rows, const SongListExportColumns& columns,
                    const QString& date, const LinkLookup& links) {
    ExportLines out;
    textHead(out, date);
    const int n = rows.rowCount();
    for (int i = 0; i < n; ++i) {
        const SongListExportRow row = rows.exportRow(i);
        QString line = flat(row.title);
        if (columns.sprache)
            line += u'\t' + flat(row.language);
        if (columns.buecher)
            line += u'\t' + flat(row.books);
        // The tab is added only together with links, so other rows end one field earlier; as this
        // is the last column, nothing shifts.
        if (columns.verkn)
            if (const std::optional<QStringList> linked = links(row.fileName);
                linked && !linked->isEmpty())
                line += u'\t' + flat(linked->join(columnSeparator));
        out.add(line);
    }
    return out.bytes();
}

QByteArray writetext(const SongListRowSource& rows, const SongListExportColumns& columns,
                     const QString& date, const LinkLookup& links) {
    ExportLines out;
    textHead(out, date);
    const int n = rows.rowCount();
    for (int i = 0; i < n; ++i) {
        const SongListExportRow row = rows.exportRow(i);
        // With all columns chosen and no value too long, the language starts at offset 44, the
        // books at 58 and the links at 89, after the extra blank.
        QString line = filled(flat(row.title), 44);
        if (columns.sprache)
            line += filled(flat(row.language), 14);
        if (columns.buecher)
            line += filled(flat(row.books), 30);
        if (columns.verkn)
            if (const std::optional<QStringList> linked = links(row.fileName);
                linked && !linked->isEmpty())
                line += u' ' + flat(linked->join(columnSeparator));
        out.add(line);
    }
    return out.bytes();
}

QByteArray write(Format format, const SongListRowSource& rows, const SongListExportColumns& columns,
                 const QString& date, const LinkLookup& links) {
    switch (format) {
    case Tsv:
        return writetsv(rows, columns, date, links);
    case Text:
        return writetext(rows, columns, date, links);
    // Html leaves the switch for the return below, which also catches a value outside the
    // enumeration.
    case Html:
        break;
    }
    return writeHTML(rows, columns, date, links);
}

QString extension(Format format) {
    switch (format) {
    case Tsv:
        return QStringLiteral(".tsv");
    case Text:
        return QStringLiteral(".txt");
    case Html:
        break;
    }
    return QStringLiteral(".html");
}

QString standDate(const QDate& date) {
    // Follows the regional settings of the system, so the same day can read differently on another
    // computer.
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

bool exportToFile(const QString& path, Format format, const SongListRowSource& rows,
                  const SongListExportColumns& columns) {
    // No lookup is passed, so the links come from libraryLinks and thus from the library loaded in
    // the application.
    return bool(
        SafeFile::write(path, write(format, rows, columns, standDate(QDate::currentDate()))));
}

} // namespace SongListExport
