/*
 * Reads shows written with the older elements, such as <liedfolie>, <bildfolie> or
 * <GeneralFormat>, and checks the current items, objects and template that come out. Each text
 * goes through a myShowParser, which fills the cShow set as its sd before Parse is called;
 * problems met on the way land in the shared FakeDialogs list. The tests read that list from index
 * 0, so it has to be empty when a test starts. The last two tests also send the result through
 * ShowWriter and parse it again, to show that the conversion survives saving.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "display/cPicture.h"
#include "prefs/prefs.h"
#include "show/ShowOldFormat.h"
#include "show/ShowWriter.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/myShowParser.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSCopyright.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "song/cReihenfolgeFolie.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// Parses a fixture into a new show. A caller that wants to look at the parser afterwards passes
// its own as keep; otherwise a local one is used. A failed parse is reported with EXPECT, since
// ASSERT cannot be used in a function that returns a value, and the show is returned even then.
std::shared_ptr<cShow> readFixture(const QString& name, myShowParser* keep = nullptr) {
    auto show = std::make_shared<cShow>();
    myShowParser local;
    myShowParser& p = keep ? *keep : local;
    // The parser gets only a raw pointer. A parser passed as keep outlives this function, so its
    // sd is valid only while the caller holds the returned show.
    p.sd = show.get();
    p.filemaster = TestSupport::fixturePath("show/old/" + name);
    EXPECT_TRUE(p.Parse(TestSupport::readFixture("show/old/" + name)));
    return show;
}

// Wraps the body in a root element of version 00200.000000, which turns up again in the error
// detail of a later test. The body is inserted as it stands, so special characters must already be
// escaped, and no filemaster is set.
std::shared_ptr<cShow> readText(const QString& body) {
    auto show = std::make_shared<cShow>();
    myShowParser p;
    p.sd = show.get();
    EXPECT_TRUE(p.Parse(
        ("<chorallumiantshow version=\"00200.000000\">" + body + "</chorallumiantshow>").toUtf8()));
    return show;
}

// Gives null both for an index out of range, where value() returns an empty pointer, and for an
// object of another type, so one ASSERT_TRUE covers both. The item keeps ownership of the object.
template <typename T> T* oldObject(const cShowItemPtr& item, int index) {
    return dynamic_cast<T*>(item->objects.value(index).get());
}

// Expects an own layout with a single content box over the full area, in per cent. A failing
// ASSERT leaves only this helper, and the calling test goes on after it.
void expectFullContentLayout(const cShowItemPtr& item) {
    ASSERT_TRUE(item->Layout);
    ASSERT_EQ(item->Layout->ubdObject(), 0);
    auto* box = dynamic_cast<cSVorlContent*>(item->Layout->theObject(0).get());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->y, 0);
    EXPECT_EQ(box->width(), 100);
    EXPECT_EQ(box->height(), 100);
}

TEST(ShowOldFormat, SongItemCollectsSongsAndOrderAndReportsMissingOnes) {
    myShowParser p;
    const auto show = readFixture("liedfolie.chsw", &p);
    // The reason for passing in a parser: the flag sits on the parser, not on the show.
    EXPECT_TRUE(p.importedFile);
    ASSERT_EQ(show->items_ubound(), 0);
    const auto item = show->items(0);
    EXPECT_EQ(item->name, "Eingang");
    EXPECT_EQ(item->hinweis, "langsam");
    EXPECT_FALSE(item->Layout);
    EXPECT_FALSE(item->background);
    ASSERT_EQ(item->objects.size(), 1);
    auto* song = oldObject<cSLiedFolie>(item, 0);
    ASSERT_TRUE(song);
    // The song that was not found leaves no entry in folien, but the song object itself is still
    // made.
    EXPECT_TRUE(song->folien.isEmpty());
    EXPECT_FALSE(song->userf);
    // The order before <files> is dropped, the one after it kept as read.
    ASSERT_TRUE(song->rf);
    EXPECT_EQ(song->rf->item, (QStringList{"2", "0"}));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors[0].message,
              "Das Lied \"Fehlt.rare\" konnte nicht gefunden werden.");
    // For a song, detail and message are the same text, unlike for movies and linked files, whose
    // detail goes on with advice.
    EXPECT_EQ(FakeDialogs::instance().errors[0].detail, FakeDialogs::instance().errors[0].message);
}

TEST(ShowOldFormat, PictureItemHasAFullSizeLayoutAndOnePictureEach) {
    const auto show = readFixture("bildfolie.chsw");
    ASSERT_EQ(show->items_ubound(), 0);
    const auto item = show->items(0);
    EXPECT_EQ(item->name, "Bilder");
    expectFullContentLayout(item);
    ASSERT_EQ(item->objects.size(), 2);
    auto* first = oldObject<cSPicture>(item, 0);
    // The second operand is reached only if the cast succeeded, so a wrong object type fails the
    // test instead of crashing it.
    ASSERT_TRUE(first && first->p);
    EXPECT_EQ(first->p->name, "Sonne.jpg");
    EXPECT_TRUE(first->scaleproportional && first->scalesmall && first->scalebig);
    EXPECT_EQ(first->alignh, 0);
    auto* second = oldObject<cSPicture>(item, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->p->name, "Mond.jpg");
    EXPECT_EQ(second->alignh, 2);
    EXPECT_EQ(second->alignv, 1);
    EXPECT_FALSE(second->scalebig);
    EXPECT_TRUE(second->scalesmall);
    ASSERT_TRUE(item->background);
    EXPECT_EQ(item->background->c, QColor(255, 0, 0));
    // An item of pictures reports type 1; the text item in the next test reports 3.
    EXPECT_EQ(item->getType(), 1);
}

TEST(ShowOldFormat, TextItemDecodesNamesAndLineEnds) {
    const auto show = readFixture("textfolie.chsw");
    ASSERT_EQ(show->items_ubound(), 0);
    const auto item = show->items(0);
    EXPECT_EQ(item->hinweis, "Psalm");
    EXPECT_FALSE(item->Layout);
    ASSERT_EQ(item->objects.size(), 2);
    auto* first = oldObject<cSText>(item, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->itemname, "Erste");
    // Line ends reach the object as plain \n, whatever stands in the fixture.
    EXPECT_EQ(first->text(), "a\nb\nc");
    EXPECT_EQ(oldObject<cSText>(item, 1)->text(), "zwei");
    EXPECT_EQ(item->getType(), 3);
}

TEST(ShowOldFormat, MovieItemReportsMissingFilesWithTheItemNumber) {
    const auto show = readFixture("moviefolie.chsw");
    // Three items, the movies in the last. Its index 2 becomes number 3 in the messages, which
    // count from 1.
    ASSERT_EQ(show->items_ubound(), 2);
    const auto item = show->items(2);
    expectFullContentLayout(item);
    ASSERT_EQ(item->objects.size(), 2);
    auto* movie = oldObject<cSMovieFolie>(item, 0);
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->itemname.isEmpty());
    ASSERT_TRUE(movie->movie);
    // A file that was not found leaves the path empty; its name appears only in the error. The
    // playing options below are kept all the same.
    EXPECT_TRUE(movie->movie->file().isEmpty());
    EXPECT_TRUE(movie->dontscale);
    EXPECT_TRUE(movie->looping);
    EXPECT_FALSE(movie->palindrome);
    EXPECT_EQ(movie->controller, 3);
    EXPECT_TRUE(movie->autocontinue);
    EXPECT_EQ(item->background->c, QColor(0, 0, 255));

    const auto& errors = FakeDialogs::instance().errors;
    // One error for each of the two movie objects, in reading order.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].message,
              "Die Filmdatei \"intro.mov\" im Item Nummer 3 wurde nicht gefunden.");
    // The detail says "Folie" where the message says "Item". Only the beginning is compared, up to
    // the start of the advice.
    EXPECT_TRUE(errors[0].detail.startsWith(
        "Die Filmdatei \"intro.mov\" in der Folie Nummer 3 wurde nicht gefunden.\n\nSie können"));
    // <path> before <filename>: no name yet.
    EXPECT_EQ(errors[1].message, "Die Filmdatei \"\" im Item Nummer 3 wurde nicht gefunden.");
}

TEST(ShowOldFormat, LinkedFileItemTakesFlagsAndColour) {
    const auto show = readFixture("dateifolie.chsw");
    ASSERT_EQ(show->items_ubound(), 0);
    const auto item = show->items(0);
    ASSERT_EQ(item->objects.size(), 1);
    auto* linked = oldObject<csFileItem>(item, 0);
    ASSERT_TRUE(linked);
    // As with movies, the missing file leaves an empty path while flags, script and colour are
    // taken over.
    EXPECT_TRUE(linked->file().isEmpty());
    EXPECT_TRUE(linked->openinPPT);
    EXPECT_TRUE(linked->hideShowWin);
    EXPECT_EQ(linked->shellskript, "open");
    EXPECT_EQ(item->background->c, QColor(0, 255, 0));
    const auto& errors = FakeDialogs::instance().errors;
    ASSERT_EQ(errors.size(), 2); // the missing file, then the unknown <neu> at the end
    EXPECT_EQ(errors[0].message,
              "Die verknüpfte Datei \"Folien\" im Item Nummer 1 wurde nicht gefunden.");
    EXPECT_TRUE(errors[0].detail.endsWith("klicken Sie auf \"Auswählen\", um eine neue Datei "
                                          "zuzuweisen."));
}

TEST(ShowOldFormat, GeneralFormatLaysOverTheStandardTemplate) {
    // Set before reading, and the same font name is used for the comparison template below. The
    // preference is global and keeps this value after the test, so each test that depends on it
    // sets it itself.
    prefs::Vorlage_Show_DefaultFont = QStringLiteral("Verdana");
    const auto show = readFixture("generalformat.chsw");
    cSVorlage& t = *show->vorl;
    EXPECT_EQ(t.back->c, QColor(1, 2, 3));
    ASSERT_EQ(t.ubdObject(), 1);
    auto* copyright = dynamic_cast<cSCopyright*>(t.theObject(0).get());
    auto* content = dynamic_cast<cSVorlContent*>(t.theObject(1).get());
    ASSERT_TRUE(copyright && content);
    // An untouched standard template supplies the expected values for what the general format
    // leaves alone.
    cSVorlage standard;
    standard.openCLStandardVorlage(2, QStringLiteral("Verdana"));
    auto* plainCopyright = dynamic_cast<cSCopyright*>(standard.theObject(0).get());
    // The casts to the common base are needed because the list must hold elements of one type.
    for (cSOneStyleText* text :
         {static_cast<cSOneStyleText*>(copyright), static_cast<cSOneStyleText*>(content)}) {
        EXPECT_EQ(text->farbe, QColor(255, 255, 255)); // usectext without ctext: white
        EXPECT_EQ(text->font, "Arial");
        EXPECT_TRUE(text->bold);
        EXPECT_FALSE(text->italic);
        EXPECT_TRUE(text->underline);
        EXPECT_EQ(text->ausrichtung, 2);
    }
    EXPECT_EQ(content->size, 100);
    EXPECT_EQ(content->vertikaleAusrichtung, 3);
    EXPECT_EQ(copyright->size, plainCopyright->size);
    EXPECT_EQ(copyright->vertikaleAusrichtung, plainCopyright->vertikaleAusrichtung);
}

TEST(ShowOldFormat, SizeListAndEmptyGeneralFormat) {
    EXPECT_EQ(ShowOldFormat::fontSize(1), 8);
    EXPECT_EQ(ShowOldFormat::fontSize(25), 100);
    EXPECT_EQ(ShowOldFormat::fontSize(30), 150);
    // The list runs from 1 to 30. The numbers just outside it, 0 and 31, give 0.
    EXPECT_EQ(ShowOldFormat::fontSize(0), 0);
    EXPECT_EQ(ShowOldFormat::fontSize(31), 0);

    prefs::Vorlage_Show_DefaultFont = QStringLiteral("Verdana");
    // A general format holding nothing but <cback> changes nothing: the colour 9,9,9 is not taken
    // over. Comparing the saved texts covers every saved property of the template at once.
    const auto show = readText("<GeneralFormat><cback>9,9,9</cback></GeneralFormat>");
    cSVorlage standard;
    standard.openCLStandardVorlage(2, QStringLiteral("Verdana"));
    EXPECT_EQ(show->vorl->save({}), standard.save({}));
}

TEST(ShowOldFormat, StrayChildOfAValueAndUnknownChildrenKeepTheStructure) {
    // The <b> inside <name> is reported and passed over; the unknown <x> inside <bild> is
    // captured; both items still end where they end.
    const auto show = readText("<items><bildfolie><name>A<b>B</b>C</name><bilder><bild><x><x/></x>"
                               "<halign>1</halign></bild></bilder></bildfolie>"
                               "<dateifolie><name>D</name></dateifolie></items>");
    ASSERT_EQ(show->items_ubound(), 1);
    // The text on both sides of the stray <b> is joined and its own "B" is dropped.
    EXPECT_EQ(show->items(0)->name, "AC");
    // <halign> follows the unknown <x>, which holds another <x>. Reading it correctly shows that
    // the inner end did not end the capture too early.
    EXPECT_EQ(oldObject<cSPicture>(show->items(0), 0)->alignh, 1);
    EXPECT_EQ(show->items(1)->name, "D");
    const auto& errors = FakeDialogs::instance().errors;
    ASSERT_EQ(errors.size(), 2);
    // The first error is the one for <b>; its detail carries the version that readText wrote into
    // the root.
    EXPECT_TRUE(errors[0].detail.endsWith("FV:00200.000000; Type:2"));
    EXPECT_TRUE(errors[1].message.contains("unbekannte Elemente"));
}

TEST(ShowOldFormat, ConvertedShowWritesTheCurrentElementSet) {
    const auto show = readFixture("textfolie.chsw");
    const QString text = ShowWriter::text(*show, {});
    // The old element name must be gone from the saved text; the second parse then has only
    // current elements to read.
    EXPECT_FALSE(text.contains("textfolie"));
    auto again = std::make_shared<cShow>();
    myShowParser p;
    p.sd = again.get();
    ASSERT_TRUE(p.Parse(text.toUtf8()));
    ASSERT_EQ(again->items_ubound(), 0);
    // The line breaks must come through writing and reading unchanged.
    EXPECT_EQ(oldObject<cSText>(again->items(0), 0)->text(), "a\nb\nc");
}

// Songs the library lacks keep their names through the conversion: the saved show names
// them in their place among the found songs, and reading it again keeps them still.
TEST(ShowOldFormat, MissingSongsSurviveOpeningAndSaving) {
    // Holds the one song that can be found. It has to be filled before the first reading and stay
    // alive until the second, as both look up "Da.rare".
    SongLibrary library;
    library.add("Da.rare", makeSong({"Da"}, {{"1", "Text"}}, {0}));
    const auto show = readText("<items><liedfolie><files><filename>Fehlt &amp; weg.rare</filename>"
                               "<filename>Da.rare</filename><filename>Fehlt auch.rare</filename>"
                               "</files></liedfolie></items>");
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 2);
    ASSERT_EQ(show->items_ubound(), 0);
    const auto* song = oldObject<cSLiedFolie>(show->items(0), 0);
    ASSERT_TRUE(song);
    // folien holds only the song that was found; the two others are tracked apart from it, in
    // missingSongs.
    ASSERT_EQ(song->folien.size(), 1);
    EXPECT_EQ(song->folien[0]->gibName(), "Da");

    const QString saved = ShowWriter::text(*show, {});
    // The ampersand is decoded on reading and escaped again on writing. The found song stands
    // between the missing ones, so the order of the three names is checked too.
    EXPECT_TRUE(saved.contains("<filename>Fehlt &amp; weg.rare</filename>\n"
                               "<filename>Da.rare</filename>\n"
                               "<filename>Fehlt auch.rare</filename>\n"))
        << saved.toStdString();

    // Cleared so that the two errors counted at the end come from the second reading alone.
    FakeDialogs::instance().clear();
    auto again = std::make_shared<cShow>();
    myShowParser p;
    p.sd = again.get();
    ASSERT_TRUE(p.Parse(saved.toUtf8()));
    ASSERT_EQ(again->items_ubound(), 0);
    auto* reread = oldObject<cSLiedFolie>(again->items(0), 0);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->folien.size(), 1);
    ASSERT_EQ(reread->missingSongs.size(), 2);
    // Here the name is in its decoded form, with a plain ampersand.
    EXPECT_EQ(reread->missingSongs[0].fileName, "Fehlt & weg.rare");
    EXPECT_EQ(reread->missingSongs[1].fileName, "Fehlt auch.rare");
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 2);
    // Saving the reread show gives the same text, so repeated opening and saving neither loses nor
    // moves a name.
    EXPECT_EQ(ShowWriter::text(*again, {}), saved);
}

} // namespace
