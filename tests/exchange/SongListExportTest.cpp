/*
 * Checks the song list in its three output formats, HTML, tab-separated and plain text, against
 * golden files and small written-out expectations. The writers get their rows from a fixed source,
 * the date as a string and the links from a function, so the same input gives the same bytes on
 * any day and without a library. Two tests go further: one takes links from songs in a temporary
 * library, the other writes a real file while the file size is limited.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <map>

#include "exchange/SongListExport.h"
#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "support/TestSupport.h"

namespace {

class FixedRows final : public SongListRowSource {
public:
    explicit FixedRows(QList<SongListExportRow> rows = {}) : rows_(std::move(rows)) {}
    int rowCount() const override { return int(rows_.size()); }
    SongListExportRow exportRow(int row) const override { return rows_.at(row); }

private:
    QList<SongListExportRow> rows_;
};

const QString date = QStringLiteral("14.12.26");

// A song with two titles, two links and two books (the second without a number); a song
// without links; one that the library does not hold; one whose title would break a page;
// titles at and over the fixed width; a title holding a tab and a line break.
const FixedRows rows({
    {"gott.rare", "Großer Gott, wir loben dich", "Deutsch", "Gesangbuch Nr. 12 / Liederheft"},
    {"gott.rare", "Te Deum", "Deutsch", "Gesangbuch Nr. 12 / Liederheft"},
    {"grace.rare", "Amazing Grace", "Englisch", ""},
    {"weg.rare", "Fisch & <b>Brot</b>", "", "EG Nr. 5"},
    {"lang.rare", "Vierundvierzig Zeichen lang, genau so: 44 Z.", "Deutsch", ""},
    {"lang.rare", "Ein Titel, der über vierundvierzig Zeichen hinausgeht", "Deutsch", ""},
    {"tab.rare", "Halle\tlu\nja", "Latein", "EG Nr. 1"},
});

// An empty list means a known song without links, nullopt a file that is not in the map, such as
// weg.rare in the rows above.
std::optional<QStringList> fakeLinks(const QString& file) {
    static const std::map<QString, QStringList> links = {
        {"gott.rare", {"lobe.rare", "nacht.rare"}},
        {"grace.rare", {}},
        {"lang.rare", {}},
        {"tab.rare", {"a & b.rare"}},
    };
    const auto it = links.find(file);
    if (it == links.end())
        return std::nullopt;
    return it->second;
}

const SongListExportColumns all{true, true, true};

TEST(SongListExport, FormatsMatchTheirGoldenFiles) {
    using namespace SongListExport;
    EXPECT_MATCHES_GOLDEN(writeHTML(rows, all, date, fakeLinks), "songlist/rows.html");
    EXPECT_MATCHES_GOLDEN(writetsv(rows, all, date, fakeLinks), "songlist/rows.tsv");
    EXPECT_MATCHES_GOLDEN(writetext(rows, all, date, fakeLinks), "songlist/rows.txt");
    // With no rows and the default columns, the tab-separated and the plain text must agree byte
    // for byte, since both are compared with empty.txt.
    const FixedRows none;
    const SongListExportColumns initial;
    EXPECT_MATCHES_GOLDEN(writeHTML(none, initial, date, fakeLinks), "songlist/empty.html");
    EXPECT_MATCHES_GOLDEN(writetsv(none, initial, date, fakeLinks), "songlist/empty.txt");
    EXPECT_MATCHES_GOLDEN(writetext(none, initial, date, fakeLinks), "songlist/empty.txt");
}

// Plain text pads the title to 44 characters, the language to 14 and the books to 30: "Großer
// Gott" has 11 characters, so 33 spaces follow, and "EG Nr. 331" has 10, so 20 follow. The widths
// count characters, not UTF-8 bytes, of which the ß takes two.
TEST(SongListExport, ChosenColumnsMakeTheFixedWidthAndTabLines) {
    const FixedRows one({{"gott.rare", "Großer Gott", "Deutsch", "EG Nr. 331"}});
    struct Case {
        SongListExportColumns columns;
        QString text;
        QString tsv;
    } cases[] = {
        {{false, false, false}, "Großer Gott" + QString(33, ' '), "Großer Gott"},
        {{false, true, false},
         "Großer Gott" + QString(33, ' ') + "EG Nr. 331" + QString(20, ' '),
         "Großer Gott\tEG Nr. 331"},
        {{true, false, true},
         "Großer Gott" + QString(33, ' ') + "Deutsch" + QString(7, ' ') + " lobe.rare / nacht.rare",
         "Großer Gott\tDeutsch\tlobe.rare / nacht.rare"},
    };
    for (const Case& c : cases) {
        const QString head = "Liedsammlung\nStand: " + date + "\n\n";
        EXPECT_EQ(QString::fromUtf8(SongListExport::writetext(one, c.columns, date, fakeLinks)),
                  head + c.text + "\n");
        EXPECT_EQ(QString::fromUtf8(SongListExport::writetsv(one, c.columns, date, fakeLinks)),
                  head + c.tsv + "\n");
    }
}

TEST(SongListExport, TextFormatsAreUtf8AndThePageEscapesEveryValue) {
    const FixedRows one(
        {{"x.rare", "Fisch & <b>Brot</b> für \"alle\"", "Deutsch", "A<1> Nr. 2 / B&C"}});
    const QByteArray page = SongListExport::writeHTML(one, all, date, fakeLinks);
    EXPECT_TRUE(page.contains("<TD VALIGN=\"TOP\">Fisch &amp; &lt;b&gt;Brot&lt;/b&gt; für "
                              "&quot;alle&quot;</TD>\n"));
    // The slash between two books turns into a line break tag, while the text on both sides is
    // escaped.
    EXPECT_TRUE(page.contains("<TD VALIGN=\"TOP\">A&lt;1&gt; Nr. 2<BR>B&amp;C</TD>\n"));
    // The search is case-sensitive, so the page's own upper-case BR tag cannot match; a hit would
    // be the title's raw tag.
    EXPECT_FALSE(page.contains("<b>"));
    for (const QByteArray& text : {SongListExport::writetsv(one, all, date, fakeLinks),
                                   SongListExport::writetext(one, all, date, fakeLinks)}) {
        EXPECT_TRUE(text.contains("f\xC3\xBCr")) << "ü in UTF-8";
        EXPECT_FALSE(text.contains('\r'));
    }
}

TEST(SongListExport, LinksComeFromTheLibrarysSongs) {
    TempLibrary library;
    QByteArray song = songXml(SongContent{{"Großer Gott"}});
    // nacht.rare is never written to the library, yet it is expected among the links: they come
    // back as the song names them.
    song.replace("</chorallumiantfolie>", "<verkn>\n\t<filename>lobe.rare</filename>\n\t"
                                          "<filename>nacht.rare</filename>\n</verkn>\n"
                                          "</chorallumiantfolie>");
    TestSupport::writeFile(library.path("gott.rare"), song);
    library.writeSong("lobe.rare", "Lobe den Herren");
    Library::readFoils();
    EXPECT_EQ(SongListExport::libraryLinks("gott.rare"), QStringList({"lobe.rare", "nacht.rare"}));
    EXPECT_EQ(SongListExport::libraryLinks("lobe.rare"), QStringList());
    EXPECT_EQ(SongListExport::libraryLinks("fehlt.rare"), std::nullopt);
    // The same call answered with an empty list a moment ago, so nullopt now shows that the file
    // is consulted again and not just the loaded library.
    QFile::remove(library.path("lobe.rare"));
    EXPECT_EQ(SongListExport::libraryLinks("lobe.rare"), std::nullopt) << "the file is gone";
}

TEST(SongListExport, AFailedWriteKeepsTheFileThatWasThere) {
    const QString file = TestSupport::homeDir() + "/Liste der Lieder.txt";
    TestSupport::writeFile(file, "alt");
    bool written = true;
    {
        // The limit ends with the block, because the second export has to run without it. Seven
        // rows with titles padded to 44 characters are well over 100 bytes.
        TestSupport::ScopedFileSizeLimit limit(100); // the disk is full after 100 bytes
        written =
            SongListExport::exportToFile(file, SongListExport::Text, rows, SongListExportColumns{});
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(TestSupport::readFile(file), "alt");
    EXPECT_TRUE(SongListExport::exportToFile(file, SongListExport::Text, rows, {}));
    // exportToFile is given no date, so the day it puts in is left out of the comparison.
    EXPECT_TRUE(TestSupport::readFile(file).startsWith("Liedsammlung\nStand: "));
}

} // namespace
