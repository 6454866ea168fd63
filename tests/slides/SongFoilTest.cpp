/*
 * Checks what a song foil holds and reports, apart from its drawing: its songs, the order in
 * effect, step labels, copying, change notices and its XML block. Most tests build on one small
 * song of three strophes and read the foil back through its counts, labels and saved text. Where
 * songs are found by file name, a SongLibrary must exist and hold the song before the foil appends
 * or opens it. The XML tests parse a block, let the foil open it and compare the state or the text
 * it saves again, while FakeDialogs collects the error messages.
 */
#include <QDomDocument>
#include <gtest/gtest.h>

#include "display/XmlBlock.h"
#include "prefs/prefs.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "support/DomParse.h"
#include "support/FakeDialogs.h"

namespace {

// appendSchrittListe adds to the list it is given, so each call starts with a new one and the
// result holds the labels of this foil alone.
QStringList steps(cSLiedFolie& f) {
    QStringList list;
    f.appendSchrittListe(list);
    return list;
}

// The order holds indexes from 0 into the strophes, not their names: 0, 2, 1, 2 is sung as 1, Ref,
// 2, Ref. Three strophes thus make four steps, which lets the tests tell a strophe count from a
// step count.
cFoliePtr threeStrophes() {
    return makeSong({QStringLiteral("Lobe den Herren")},
                    {{QStringLiteral("1"), QStringLiteral("Lobe den Herren,\nden mächtigen")},
                     {QStringLiteral("2"), QStringLiteral("Lobe den Herren,\nder alles")},
                     {QStringLiteral("Ref"), QStringLiteral("Halleluja")}},
                    {0, 2, 1, 2});
}

} // namespace

TEST(SongFoil, NewObjectWithoutSong) {
    cSLiedFolie f;
    EXPECT_EQ(f.gibAnzahlFolien(), 0);
    EXPECT_EQ(f.gibName(), QString());
    // Without a song the count is 0, yet the step list has one entry, the item name, which is
    // still empty here. Code that pairs steps with labels must not expect both sizes to agree.
    EXPECT_EQ(steps(f), QStringList{QString()});
    EXPECT_EQ(f.gibBuch(0), QString());
    // The own order exists from construction on, just without entries, so tests can fill rf->item
    // directly.
    ASSERT_TRUE(f.rf);
    EXPECT_TRUE(f.rf->item.isEmpty());
    EXPECT_FALSE(f.userf);
    // The preview fields keep a plain object's values, not the text constructor's.
    EXPECT_FALSE(f.VorschauAktiv);
    EXPECT_EQ(f.VorschauSize, 0);
    EXPECT_EQ(f.VorschauFarbe, QColor(Qt::black));
    f.itemname = QStringLiteral("Eigener Name");
    EXPECT_EQ(steps(f), QStringList{QStringLiteral("Eigener Name")});
}

TEST(SongFoil, CountsNamesAndStepsByTheOrderInEffect) {
    cSLiedFolie f(threeStrophes());
    f.folien.first()->versionsinfo = QStringLiteral("Kanon");
    // The version info follows the title in parentheses.
    EXPECT_EQ(f.gibName(), QStringLiteral("Lobe den Herren (Kanon)"));
    EXPECT_EQ(f.gibAnzahlFolien(), 4);
    EXPECT_EQ(steps(f), QStringList({QStringLiteral("[1] Lobe den Herren,\nden mächtigen"),
                                     QStringLiteral("[Ref] Halleluja"),
                                     QStringLiteral("[2] Lobe den Herren,\nder alles"),
                                     QStringLiteral("[Ref] Halleluja")}));

    // A filled own order counts only while userf is set.
    f.rf->item = {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("-1.7"),
                  QStringLiteral("x")};
    // Both orders have four entries, so the count alone could not show which one is in effect; the
    // first label on the next line does.
    EXPECT_EQ(f.gibAnzahlFolien(), 4);
    EXPECT_EQ(steps(f).first(), QStringLiteral("[1] Lobe den Herren,\nden mächtigen"));
    f.userf = true;
    EXPECT_EQ(f.gibAnzahlFolien(), 4);
    // Own entries are texts read as indexes. "2" finds Ref; "9" has no strophe and shows its
    // number; "-1.7" is cut to -1, which also has none; "x" is no number and ends up at index 0,
    // the first strophe. Unusable entries still count as steps, so labels and count stay in line.
    EXPECT_EQ(steps(f), QStringList({QStringLiteral("[Ref] Halleluja"), QStringLiteral("9"),
                                     QStringLiteral("-1"),
                                     QStringLiteral("[1] Lobe den Herren,\nden mächtigen")}));
    f.rf->item.clear();
    // An own order that exists but is empty means no steps at all. It does not fall back to the
    // song's order; that takes a missing rf, as shown below.
    EXPECT_EQ(f.gibAnzahlFolien(), 0);
    EXPECT_TRUE(steps(f).isEmpty());

    // userf with no own order falls back to the song's order.
    f.rf.reset();
    EXPECT_EQ(f.gibAnzahlFolien(), 4);

    // An own order counts even without a song; an empty first entry is no song.
    cSLiedFolie empty;
    empty.appendFolie(cFoliePtr());
    empty.appendFolie(threeStrophes());
    // The first entry alone decides: it is null, so the valid song behind it supplies neither
    // count, name nor book text.
    EXPECT_EQ(empty.gibAnzahlFolien(), 0);
    EXPECT_EQ(empty.gibName(), QString());
    EXPECT_EQ(steps(empty), QStringList{QString()});
    EXPECT_EQ(empty.gibBuch(0), QString());
    empty.userf = true;
    empty.rf->item = {QStringLiteral("0"), QStringLiteral("1")};
    // With userf set the count is the number of own entries, here 2, and no song is needed for it.
    EXPECT_EQ(empty.gibAnzahlFolien(), 2);
}

TEST(SongFoil, BookTextOfTheFirstSong) {
    auto song = threeStrophes();
    song->buchhinweis = {{QStringLiteral("A"), QStringLiteral("12"), {}},
                         {QStringLiteral("B"), QString(), {}}};
    cSLiedFolie f(song);
    f.appendFolie(threeStrophes());
    // Argument 1 gives the first entry alone, 0 gives all of them joined with " / ". Entry B has
    // no number and so appears without "Nr.".
    EXPECT_EQ(f.gibBuch(1), QStringLiteral("A Nr. 12"));
    EXPECT_EQ(f.gibBuch(0), QStringLiteral("A Nr. 12 / B"));
}

TEST(SongFoil, SongsComeFromTheLibraryShared) {
    SongLibrary library;
    const auto node = library.add(QStringLiteral("Lobe.rare"), threeStrophes());
    cSLiedFolie a;
    cSLiedFolie b;
    // The return value reports failure: true means the name was not found, and the list then stays
    // as it was.
    EXPECT_TRUE(a.appendFolie(QStringLiteral("Unbekannt.rare")));
    EXPECT_TRUE(a.folien.isEmpty());
    // The library is searched without regard to case, so this spelling finds "Lobe.rare".
    EXPECT_FALSE(a.appendFolie(QStringLiteral("lobe.RARE")));
    EXPECT_FALSE(b.appendFolie(QStringLiteral("Lobe.rare")));
    ASSERT_EQ(a.folien.size(), 1);
    ASSERT_TRUE(a.folien.first());
    // This compares the pointers, not the contents: both foils and the library node refer to one
    // song object.
    EXPECT_EQ(a.folien.first(), b.folien.first());
    EXPECT_EQ(a.folien.first(), node->rare());
    EXPECT_EQ(a.gibAnzahlFolien(), 4);

    EXPECT_TRUE(a.hasRare(QStringLiteral("LOBE.RARE")));
    EXPECT_FALSE(a.hasRare(QStringLiteral("Andere.rare")));
    cSLiedFolie unsaved(threeStrophes()); // a song without a file never matches
    EXPECT_FALSE(unsaved.hasRare(QString()));
}

TEST(SongFoil, CopySharesSongsButNotTheOwnOrder) {
    auto song = threeStrophes();
    cSLiedFolie f(song);
    f.userf = true;
    f.rf->item = {QStringLiteral("1")};
    f.size = 44;
    f.x = 3;
    f.itemname = QStringLiteral("Name");
    f.xmladd = {QStringLiteral("<neu/>")};
    // copy() returns a pointer to a base type, so the cast is needed to reach the song fields, and
    // it also proves that the copy is a song foil again.
    const auto copy = std::dynamic_pointer_cast<cSLiedFolie>(f.copy());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->folien.size(), 1);
    EXPECT_EQ(copy->folien.first(), song);
    // The copy starts with userf off and an empty order of its own, so it follows the song's order
    // until someone gives it another.
    EXPECT_FALSE(copy->userf);
    ASSERT_TRUE(copy->rf);
    EXPECT_TRUE(copy->rf->item.isEmpty());
    // With a shared order object, an edit in the copy would change the steps of the original too.
    EXPECT_NE(copy->rf, f.rf);
    EXPECT_EQ(copy->size, 44);
    EXPECT_EQ(copy->x, 3);
    EXPECT_EQ(copy->itemname, QStringLiteral("Name"));
    // Style, position and item name are carried over, but the unknown XML elements kept from
    // loading are not.
    EXPECT_TRUE(copy->xmladd.isEmpty());
    EXPECT_NE(copy->ShowChangedHandlerID, f.ShowChangedHandlerID);
}

TEST(SongFoil, StyleNoticesReachLivingFoilsOnly) {
    cSLiedFolie kept(threeStrophes());
    // The ID is stored outside the block because the foil that owns it is destroyed at the closing
    // brace, before the settings change below.
    qint32 goneId = -1;
    {
        cSLiedFolie gone;
        goneId = gone.ShowChangedHandlerID;
    }
    EXPECT_NE(goneId, kept.ShowChangedHandlerID);
    // The content fit is tested with drawing; here only that the notice arrives and that a
    // destroyed foil is not called (which would crash under the sanitizers).
    struct Counting : cSLiedFolie {
        int calls = 0;
        // Counts the notice and then passes it on, so the foil's normal reaction still runs.
        void updatedStyle() override {
            ++calls;
            cSLiedFolie::updatedStyle();
        }
    };
    Counting counting;
    prefs::setVorlage_Show_FontStep(3);
    prefs::setVorlage_Show_MaxVerkleinerung(30);
    // Two settings were changed and each sends one notice, hence 2.
    EXPECT_EQ(counting.calls, 2);
}

TEST(SongFoil, ChangedSongFileReplacesTheSong) {
    SongLibrary library;
    auto song = threeStrophes();
    library.add(QStringLiteral("Lobe.rare"), song);
    cSLiedFolie f;
    f.appendFolie(QStringLiteral("Lobe.rare"));
    f.userf = true;
    f.rf->item = {QStringLiteral("2")};
    const cFoliePtr before = f.folien.first();

    // A notice about a file this foil does not use must leave its song pointer untouched.
    f.updateChangedRare(QStringLiteral("Andere.rare"));
    EXPECT_EQ(f.folien.first(), before);

    song->strophen.removeLast();
    library.rewrite(QStringLiteral("Lobe.rare"), song);
    // The name is matched without regard to case here as well. The foil then takes a new song
    // object instead of altering the old one, which the changed pointer below shows.
    f.updateChangedRare(QStringLiteral("LOBE.rare"));
    ASSERT_TRUE(f.folien.first());
    EXPECT_NE(f.folien.first(), before);
    EXPECT_EQ(f.folien.first()->strophen.size(), 2);
    EXPECT_EQ(f.rf->item, QStringList{QStringLiteral("2")}); // the own order stays
    // Index 2 was the strophe Ref, which has been removed. With two strophes left the entry points
    // to nothing, so its label is the bare number.
    EXPECT_EQ(steps(f), QStringList{QStringLiteral("2")});

    // A song file that is gone keeps the song the object has.
    const cFoliePtr current = f.folien.first();
    // With the file deleted the reload can find nothing, and the foil must keep its song rather
    // than end up with an empty entry.
    QFile::remove(library.lib.path(QStringLiteral("Lobe.rare")));
    f.updateChangedRare(QStringLiteral("Lobe.rare"));
    EXPECT_EQ(f.folien.first(), current);
}

// ---- XML block ---------------------------------------------------------------------------

TEST(SongFoilXml, WritesSongsOrderAndKeptElements) {
    SongLibrary library;
    library.add(QStringLiteral("A & B.rare"), threeStrophes());
    cSLiedFolie f;
    f.appendFolie(QStringLiteral("A & B.rare"));
    f.appendFolie(threeStrophes()); // never saved: no line
    f.rf->item = {QStringLiteral("2"), QStringLiteral("0")};
    f.xmladd = {QStringLiteral("<neu a=\"1\">x</neu>")};
    f.x = 12;
    f.size = 40;
    // The file name is escaped, the unsaved song gets no line, and the order is written even
    // though userf is 0. The kept element goes in unchanged at the end; position and size do not
    // appear.
    EXPECT_EQ(f.save(QString()), QStringLiteral("<cliedfolie>\n"
                                                "<filename>A &amp; B.rare</filename>\n"
                                                "<userf>0</userf>\n"
                                                "<reihenfolge>\n"
                                                "<item>2</item>\n"
                                                "<item>0</item>\n"
                                                "</reihenfolge>\n"
                                                "<neu a=\"1\">x</neu>\n"
                                                "</cliedfolie>\n"));

    QDomDocument doc;
    cSLiedFolie back;
    QDomElement node = parse(doc, f.save(QString()));
    back.open(node, QString());
    // open() takes the elements out of the node as it reads them, so nothing is left afterwards.
    EXPECT_FALSE(node.hasChildNodes());
    // One song comes back although f has two, since the unsaved one had no file name to write.
    ASSERT_EQ(back.folien.size(), 1);
    EXPECT_EQ(back.folien.first(), f.folien.first());
    EXPECT_FALSE(back.userf);
    EXPECT_EQ(back.rf->item, QStringList({QStringLiteral("2"), QStringLiteral("0")}));
    EXPECT_EQ(back.x, 0); // geometry and style are not stored
    EXPECT_EQ(back.size, 0);
    // Equal text also proves that the unknown element came through reading, as it is part of what
    // f saves.
    EXPECT_EQ(back.save(QString()), f.save(QString()));
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    cSLiedFolie none;
    none.rf->item.clear();
    // An empty order still writes its enclosing element, while a foil without songs writes no
    // filename line.
    EXPECT_EQ(none.save(QString()),
              QStringLiteral("<cliedfolie>\n<userf>0</userf>\n<reihenfolge>\n</reihenfolge>\n"
                             "</cliedfolie>\n"));
}

TEST(SongFoilXml, ReadsFlagsOrderAndStyle) {
    struct Case {
        QString element;
        bool userf;
    };
    // The flag is read from digits: 1 and 10 set it, the word "true" and an empty element do not.
    // The case of the tag name does not matter.
    const Case cases[] = {
        {QStringLiteral("<userf>1</userf>"), true}, {QStringLiteral("<userf>10</userf>"), true},
        {QStringLiteral("<USERF>1</USERF>"), true}, {QStringLiteral("<userf>true</userf>"), false},
        {QStringLiteral("<userf></userf>"), false},
    };
    for (const Case& c : cases) {
        cSLiedFolie f;
        QDomDocument doc;
        f.open(parse(doc,
                     QStringLiteral("<cliedfolie>") + c.element + QStringLiteral("</cliedfolie>")),
               QString());
        EXPECT_EQ(f.userf, c.userf) << c.element.toStdString();
    }

    cSLiedFolie f;
    QDomDocument doc;
    f.open(parse(doc, QStringLiteral("<CLiedFolie><reihenfolge><item>1</item><fremd>9</fremd>"
                                     "<item></item></reihenfolge>"
                                     "<reihenfolge><Item>3</Item></reihenfolge>"
                                     "<csonestyletext><size>33</size><csobject><coordx>5</coordx>"
                                     "</csobject></csonestyletext></CLiedFolie>")),
           QString());
    // Entries of both order blocks are joined in sequence. The foreign element is skipped, but the
    // empty item stays as an empty text, since dropping it would shift the steps after it.
    EXPECT_EQ(f.rf->item, QStringList({QStringLiteral("1"), QString(), QStringLiteral("3")}));
    // Style and position are accepted when a block contains them, although save() does not write
    // them.
    EXPECT_EQ(f.size, 33);
    EXPECT_EQ(f.x, 5);
    // Unknown elements are kept at the top level of the block, not inside the order, so the
    // foreign entry is gone after saving.
    EXPECT_TRUE(f.xmladd.isEmpty());
    EXPECT_FALSE(f.save(QString()).contains(QStringLiteral("fremd")));

    // Another element name reads nothing and leaves the node alone.
    QDomDocument doc2;
    QDomElement other = parse(doc2, QStringLiteral("<cstext><userf>1</userf></cstext>"));
    cSLiedFolie g;
    // The element name is checked before anything is taken out, so a block of another type remains
    // whole for its own reader.
    g.open(other, QString());
    EXPECT_FALSE(g.userf);
    EXPECT_TRUE(other.hasChildNodes());
}

TEST(SongFoilXml, MissingSongsAreReportedKeptInPlaceAndWrittenBack) {
    SongLibrary library;
    library.add(QStringLiteral("Da.rare"), threeStrophes());
    library.add(QStringLiteral("Auch da.rare"), threeStrophes());
    // Missing and present songs alternate, with an empty name between them, so that a name saved
    // in the wrong place would show up in the text.
    const QString block = QStringLiteral("<cliedfolie>\n"
                                         "<filename>Fehlt &amp; weg.rare</filename>\n"
                                         "<filename>Da.rare</filename>\n"
                                         "<filename></filename>\n"
                                         "<filename>Fehlt auch.rare</filename>\n"
                                         "<filename>Auch da.rare</filename>\n"
                                         "<userf>1</userf>\n"
                                         "<reihenfolge>\n"
                                         "<item>1</item>\n"
                                         "</reihenfolge>\n"
                                         "</cliedfolie>\n");
    QDomDocument doc;
    cSLiedFolie f;
    f.open(parse(doc, block), QString());
    const auto& errors = FakeDialogs::instance().errors;
    // One message for each of the two unknown names; the empty name is passed over without one.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].message,
              QStringLiteral("Das Lied \"Fehlt & weg.rare\" konnte nicht gefunden werden."));
    EXPECT_EQ(errors[0].detail, errors[0].message);
    EXPECT_EQ(errors[1].message,
              QStringLiteral("Das Lied \"Fehlt auch.rare\" konnte nicht gefunden werden."));
    ASSERT_EQ(f.folien.size(), 2);
    EXPECT_TRUE(f.hasRare(QStringLiteral("Da.rare")));
    EXPECT_FALSE(f.hasRare(QStringLiteral("Fehlt auch.rare")));
    // The name comes from the first song that was found, not from the missing one listed before
    // it.
    EXPECT_EQ(f.gibName(), QStringLiteral("Lobe den Herren"));

    // Written back in their places: the round trip is exact.
    EXPECT_EQ(f.save(QString()), QString(block).remove(QStringLiteral("<filename></filename>\n")));
    // A copy keeps them too.
    const auto copy = std::dynamic_pointer_cast<cSLiedFolie>(f.copy());
    // Just the beginning is compared, because a copy does not take over userf and the own order,
    // so the rest of its text differs.
    EXPECT_TRUE(copy->save(QString()).startsWith(
        QStringLiteral("<cliedfolie>\n<filename>Fehlt &amp; weg.rare</filename>\n"
                       "<filename>Da.rare</filename>\n<filename>Fehlt auch.rare</filename>\n")));

    // Only missing songs: no song, but every name is kept.
    QDomDocument doc2;
    cSLiedFolie g;
    g.open(parse(doc2, QStringLiteral("<cliedfolie><filename>X.rare</filename>"
                                      "<filename>Y.rare</filename></cliedfolie>")),
           QString());
    EXPECT_TRUE(g.folien.isEmpty());
    EXPECT_EQ(g.gibAnzahlFolien(), 0);
    EXPECT_TRUE(g.save(QString()).startsWith(
        QStringLiteral("<cliedfolie>\n<filename>X.rare</filename>\n<filename>Y.rare</filename>\n"
                       "<userf>0</userf>\n")));
}

TEST(SongFoilXml, EntryWithoutSongKeepsItsNameSilently) {
    SongLibrary library;
    library.add(QStringLiteral("Weg.rare"), threeStrophes());
    // The file is deleted after it was added, so the library still has an entry for the name but
    // can no longer supply a song.
    QFile::remove(library.lib.path(QStringLiteral("Weg.rare")));
    QDomDocument doc;
    cSLiedFolie f;
    f.open(parse(doc, QStringLiteral("<cliedfolie><filename>Weg.rare</filename></cliedfolie>")),
           QString());
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    ASSERT_EQ(f.folien.size(), 1);
    // Unlike an unknown name, a known entry without a song takes a place in the list as a null
    // pointer. Code going through folien must check for that.
    EXPECT_FALSE(f.folien.first());
    // The name has to survive without the song object, or saving would drop the song from the
    // block for good.
    EXPECT_TRUE(f.save(QString()).contains(QStringLiteral("<filename>Weg.rare</filename>\n")));
}
