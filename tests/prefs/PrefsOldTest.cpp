/*
 * Hands whole, cut and altered byte arrays of the older binary format directly to readPrefsOld()
 * and checks which settings it reaches. The second argument is the folder that stored relative
 * paths are joined to. setDefaults() runs before a read, so that a field the reader does not reach
 * has a known value. The damage tests find their places by fixed offsets or byte patterns and
 * depend on the layout of old-full.prefs.
 */
#include <QDir>
#include <QPageSize>
#include <gtest/gtest.h>

#include "PrefsTestFixture.h"
#include "prefs/PrefsOldReader.h"
#include "support/TestSupport.h"

namespace {

using namespace prefs;

// old-full.prefs holds every field (see its writer in the fixtures README); old-short.prefs
// ends after the first section.
TEST_F(PrefsTest, OldFileFillsEveryField) {
    setDefaults();
    readPrefsOld(TestSupport::readFixture("prefs/old-full.prefs"), "/cfg");
    EXPECT_TRUE(dontWarnOnNewRareFeatureErrors);
    EXPECT_TRUE(InfosAllgemeinShown);
    EXPECT_FALSE(InfosFolieneditShown);
    EXPECT_TRUE(InfosShowShown);
    EXPECT_TRUE(Vorlage_Show_Use);
    EXPECT_EQ(Vorlage_Show_Filename, QString::fromUtf8("Größe.chsw"));
    EXPECT_EQ(pagesetup.pageSize().id(), QPageSize::A4); // Mac page data: a fresh default
    // Geometry as left, top, height, width.
    EXPECT_EQ(main_left, 40);
    EXPECT_EQ(main_top, 70);
    EXPECT_EQ(main_height, 360);
    EXPECT_EQ(main_width, 520);
    EXPECT_EQ(main_sep_top, 120);
    EXPECT_TRUE(main_info);
    EXPECT_EQ(App().kategorien.keys(), (QStringList{"Lob", "Alt"}));
    EXPECT_EQ(App().kategorien.value("Lob"), 2);
    EXPECT_EQ(App().kategorien.value("Alt"), -1);
    EXPECT_EQ(main_toolbarmode, 3);
    EXPECT_EQ(Vorlage_Show_Type, 2);
    EXPECT_EQ(Vorlage_Show_clDefaultType, 4);
    EXPECT_EQ(Vorlage_Show_extFolderItem, QString()); // length 0: nothing follows
    EXPECT_EQ(Vorlage_Show_DefaultFont, "Arial");
    EXPECT_TRUE(Vorlage_Show_importInhalt);
    EXPECT_EQ(Vorlage_Show_MaxVergroesserung(), 20); // stored 21
    EXPECT_EQ(Vorlage_Show_MaxVerkleinerung(), 40);  // stored 0: the fallback
    EXPECT_EQ(Vorlage_Show_FontStep(), 0);           // stored 1
    EXPECT_EQ(open_Show_FolderItem, "/cfg/Shows");
    EXPECT_EQ(open_Media_FolderItem, QString()); // negative length: nothing follows
    EXPECT_EQ(Show_LeereFolie, 1);
    // The fixture stores 1 to 12 in this order, so two swapped fields show up by their index.
    const qint32 bounds[] = {show_pos_left,
                             show_pos_top,
                             show_pos_height,
                             show_pos_width,
                             foiledit_pos_left,
                             foiledit_pos_top,
                             foiledit_pos_height,
                             foiledit_pos_width,
                             showLiedInsert_pos_left,
                             showLiedInsert_pos_top,
                             showLiedInsert_pos_height,
                             showLiedInsert_pos_width};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bounds[i], i + 1) << i;
}

TEST_F(PrefsTest, OldShortFileKeepsTheFirstSectionAndAppliesTheDefaults) {
    setDefaults();
    // Changed after setDefaults(), so that the 30 expected below can come only from the reader
    // applying the defaults itself.
    main_left = 5;
    Show_LeereFolie = 2;
    readPrefsOld(TestSupport::readFixture("prefs/old-short.prefs"), "/cfg");
    EXPECT_TRUE(InfosAllgemeinShown);
    EXPECT_EQ(Vorlage_Show_Filename, QString::fromUtf8("Größe.chsw"));
    EXPECT_EQ(main_left, 30);      // the defaults again
    EXPECT_EQ(Show_LeereFolie, 2); // not a default: kept
    // A file that ends before the categories gets no default ones; a stored count of 0 does bring
    // them in, as the last test shows.
    EXPECT_TRUE(App().kategorien.isEmpty());
}

TEST_F(PrefsTest, OldFileWithAnotherHeadChangesNothing) {
    QByteArray bytes = TestSupport::readFixture("prefs/old-full.prefs");
    // Five bytes replace five, so every later offset still fits and the head alone is the reason
    // for refusal.
    bytes.replace(15, 5, "Prefx");
    setDefaults();
    readPrefsOld(bytes, "/cfg");
    EXPECT_FALSE(InfosAllgemeinShown);
    EXPECT_EQ(main_left, 30);
}

// Every cut of the file, and impossible lengths and counts, keep what precedes the damage.
TEST_F(PrefsTest, DamagedOldFileKeepsWhatPrecedesTheDamage) {
    const QByteArray full = TestSupport::readFixture("prefs/old-full.prefs");
    // 0x28 is 40, the stored main_left as four big-endian bytes; adding 4 gives the shortest cut
    // that still contains it whole. main_top follows directly and needs four bytes more.
    const qsizetype mainLeftEnd = full.indexOf(QByteArray::fromHex("00000028")) + 4;
    for (qsizetype n = 0; n < full.size() - 4; ++n) {
        resetToInitial();
        App().kategorien.clear();
        setDefaults();
        readPrefsOld(full.left(n), "/cfg");
        EXPECT_EQ(main_left, n >= mainLeftEnd ? 40 : 30) << n;
        EXPECT_EQ(main_top, n >= mainLeftEnd + 4 ? 70 : 60) << n;
        EXPECT_GE(Vorlage_Show_FontStep(), 0);
    }
    // A category count far beyond the bytes left, and a huge page setup length.
    QByteArray manyCategories = full;
    // The pattern is the count 2, the name length 3 and the letters Lob; the count alone could
    // match elsewhere.
    const qsizetype countAt = full.indexOf(QByteArray::fromHex("00000002034c6f62"));
    manyCategories.replace(countAt, 4, QByteArray::fromHex("7fffffff"));
    resetToInitial();
    App().kategorien.clear();
    setDefaults();
    readPrefsOld(manyCategories, "/cfg");
    EXPECT_EQ(main_sep_top, 120);
    EXPECT_TRUE(App().kategorien.isEmpty());
    EXPECT_EQ(main_toolbarmode, 0);
    QByteArray hugeSetup = full;
    // Big-endian, these bytes are 4294967040 unsigned and -256 signed; with either reading nothing
    // behind the length may be taken over.
    hugeSetup.replace(20, 4, QByteArray::fromHex("ffffff00"));
    resetToInitial();
    setDefaults();
    readPrefsOld(hugeSetup, "/cfg");
    EXPECT_FALSE(InfosAllgemeinShown);
}

TEST_F(PrefsTest, OldFileWithoutCategoriesEntersTheDefaultOnes) {
    QByteArray bytes = TestSupport::readFixture("prefs/old-full.prefs");
    // The cut must match exactly: 4 bytes of count and, for each of the two records, 4 bytes of
    // name with its length and 2 of value, 16 in all. One byte off would shift main_toolbarmode,
    // which is checked at the end.
    const qsizetype countAt = bytes.indexOf(QByteArray::fromHex("00000002034c6f62"));
    // Count 0 and the two records taken out.
    bytes.replace(countAt, 4 + 4 + 2 + 4 + 2, QByteArray::fromHex("00000000"));
    setDefaults();
    readPrefsOld(bytes, "/cfg");
    EXPECT_EQ(App().kategorien.keys(), (QStringList{"schnell", "langsam", "Acapella"}));
    EXPECT_EQ(main_toolbarmode, 3);
}

} // namespace
