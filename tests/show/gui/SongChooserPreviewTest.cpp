/*
 * Paints the song preview into a canvas, grabs it as an image and judges the result by its pixels:
 * which regions hold ink and how many rules cross the strophe half. The canvas tests follow one
 * entry from unloaded to loaded and check that long text stays inside its column. The last test
 * builds a song table and checks that selections stored in the application state reach the filter
 * through freshly made list boxes.
 */
#include "support/TestSupport.h"
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "library/LibraryTestSupport.h"
#include "library/SongListSupport.h"
#include "show/gui/SongChooserFilter.h"
#include "show/gui/SongChooserPreviewCanvas.h"

namespace {

// Whether anything but the background is drawn inside the area.
bool inked(const QImage& shown, const QRect& area) {
    // The bottom right pixel stands for the background, so nothing may be painted in that corner,
    // or the answers turn around. The area has to lie inside the image.
    const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixel(x, y) != background)
                return true;
    return false;
}

// The number of rows of the area that are drawn over its whole width: the rules.
int fullRows(const QImage& shown, const QRect& area) {
    const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool full = true;
        // The scan of a row ends at its first background pixel. Rows are counted, not lines: a
        // rule two pixels thick would add 2.
        for (int x = area.left(); x <= area.right() && full; ++x)
            full = shown.pixel(x, y) != background;
        rows += full;
    }
    return rows;
}

// Covers x 0 to 282; the next area starts at 283 and ends with the canvas, as 283 + 298 = 581.
const QRect leftColumn(0, 0, 283, 172);
const QRect beyondTheValues(283, 0, 298, 172);
// Covers x 300 to 569, inset on both sides so that a rule need not touch the edges of its half to
// count as full.
const QRect ruleSpan(300, 0, 270, 172);

QImage shown(SongChooserPreviewCanvas& canvas) {
    return canvas.grab().toImage();
}

TEST(SongChooserPreview, ShowsDashesWithoutASongAndTheStrophesOnlyAfterTheFullCall) {
    SongChooserPreviewCanvas canvas;
    EXPECT_EQ(canvas.size(), QSize(581, 172));
    canvas.paintPreview(nullptr, false);
    QImage image = shown(canvas);
    EXPECT_TRUE(inked(image, leftColumn));
    EXPECT_FALSE(inked(image, beyondTheValues)) << "the right half stays empty";

    TempLibrary lib;
    SongContent content{{"Alpha", "Zweiter Titel"}, {{"EG", "12"}, {"Anhang", ""}}};
    content.text = "Erste Zeile\nZweite Zeile";
    lib.writeSong("a.rare", content);
    const cRareNodePtr entry = addSong("a.rare", {{"Alpha", "Zweiter Titel"}});
    // The quick call below proves nothing unless the song starts out unloaded.
    ASSERT_FALSE(entry->rare_loaded());

    canvas.paintPreview(entry, true);
    image = shown(canvas);
    EXPECT_FALSE(canvas.showsStrophes());
    EXPECT_TRUE(inked(image, leftColumn));
    EXPECT_FALSE(inked(image, beyondTheValues)) << "a quick call loads nothing";
    EXPECT_FALSE(entry->rare_loaded());

    // The same entry with the flag false: this call loads the song, and the entry keeps it for the
    // last quick call.
    canvas.paintPreview(entry, false);
    image = shown(canvas);
    EXPECT_TRUE(entry->rare_loaded());
    EXPECT_TRUE(inked(image, beyondTheValues));
    EXPECT_EQ(fullRows(image, ruleSpan), 1) << "one strophe, one rule";

    // Now in memory: a quick call shows the strophes too.
    canvas.paintPreview(entry, true);
    EXPECT_TRUE(canvas.showsStrophes());
}

TEST(SongChooserPreview, ALongTitleIsCutAtItsColumn) {
    SongChooserPreviewCanvas canvas;
    const cRareNodePtr entry = addSong(
        "lang.rare", {{QString(60, u'W')}, {{QString(60, u'M'), "1"}}, {}, {}, QString(80, u'x')});
    canvas.paintPreview(entry, true);
    const QImage image = shown(canvas);
    // Ink close to the column's right end shows that the text really is long enough to be cut; a
    // short title would pass the next check anyway.
    EXPECT_TRUE(inked(image, QRect(200, 0, 82, 172)));
    EXPECT_FALSE(inked(image, beyondTheValues));
}

// The category list has no flag of its own: a selection restored when the chooser opens
// narrows the list at once, as the book list's does.
TEST(SongChooserFilterLists, RestoredSelectionsFilterFromTheStart) {
    addSong("a.rare", {{"Advent"}, {{"Lobpreis", "1"}}, {}, {"Advent"}});
    addSong("b.rare", {{"Ostern"}, {{"EG", "2"}}, {}, {"Ostern"}});
    for (const char* name : {"Lobpreis", "EG"})
        App().buchappend(name);
    App().kategorieappend("Advent", 1);
    App().kategorieappend("Ostern", 1);
    const SongChooserTable table = SongChooserTable::build(App().folien);
    // Titles are collected in row order, so the comparison checks the order as well as the choice.
    const auto listed = [&](const SongChooserTable::Filter& f) {
        QStringList out;
        for (const SongChooserTable::ListRow& r : table.rows("", false, f))
            out.append(r.title);
        return out;
    };

    // An empty selection does not restrict: the last case, with both empty, lists both songs.
    const struct {
        QStringList books;
        QStringList categories;
        QStringList listed;
    } cases[] = {{{}, {"Ostern"}, {"Ostern"}},
                 {{"Lobpreis"}, {}, {"Advent"}},
                 {{}, {}, {"Advent", "Ostern"}}};
    for (const auto& c : cases) {
        // The selections are stored before the boxes exist and aktua() runs, as on a restore. New
        // boxes for each case keep one case from leaking into the next.
        App().auswahlbuecher = c.books;
        App().auswahlkategorien = c.categories;
        myBuchListBox books;
        myKategorienListBox categories;
        books.aktua();
        categories.aktua();
        EXPECT_EQ(listed(songChooserFilter(books, categories)), c.listed)
            << c.books.join(",").toStdString() << c.categories.join(",").toStdString();
    }
}

} // namespace
