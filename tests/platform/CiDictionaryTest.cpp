/*
 * Checks a dictionary that finds keys regardless of case, umlauts included, while keys() keeps the
 * order and spelling of the first insertion. A second insertion under another spelling only
 * replaces the value.
 */
#include <gtest/gtest.h>

#include "platform/CiDictionary.h"

TEST(CiDictionary, KeysIgnoreCaseKeepFirstSpellingAndOrder) {
    CiDictionary<int> d;
    d.insert(QStringLiteral("Ref"), 1);
    d.insert(QStringLiteral("Übung"), 2);
    d.insert(QStringLiteral("alpha"), 3);
    d.insert(QStringLiteral("REF"), 10);
    d.insert(QStringLiteral("ÜBUNG"), 20);

    EXPECT_EQ(d.count(), 3);
    EXPECT_EQ(d.keys(), (QStringList{"Ref", "Übung", "alpha"}));
    EXPECT_EQ(d.value(QStringLiteral("ref")), 10);
    EXPECT_EQ(d.value(QStringLiteral("übung")), 20);
    EXPECT_EQ(d.storedKey(QStringLiteral("ALPHA")), QStringLiteral("alpha"));
    EXPECT_FALSE(d.hasKey(QStringLiteral("Ref ")));
}

TEST(CiDictionary, RemovalKeepsLookupsAndOrderOfTheRest) {
    CiDictionary<int> d;
    for (int i = 0; i < 6; ++i)
        d.insert(QStringLiteral("k%1").arg(i), i);
    EXPECT_TRUE(d.remove(QStringLiteral("K2")));
    EXPECT_FALSE(d.remove(QStringLiteral("k2")));
    // K2 is gone already, so the odd values 1, 3 and 5 go and k0 and k4 stay. k4 moves from fifth
    // place to second and must still be found.
    EXPECT_EQ(d.removeIf([](const QString&, int v) { return v % 2 == 1; }), 3);
    EXPECT_EQ(d.keys(), (QStringList{"k0", "k4"}));
    EXPECT_EQ(d.value(QStringLiteral("K4")), 4);
    d.insert(QStringLiteral("k9"), 9);
    EXPECT_EQ(d.value(QStringLiteral("k9")), 9);
    EXPECT_EQ(d.value(QStringLiteral("k0")), 0);
}
