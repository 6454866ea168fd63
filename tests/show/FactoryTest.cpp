/*
 * Checks which slide object xmlClassCreator::getCSObject builds for an element name. The makes
 * helper asks for one object and compares its exact class, and the first test runs it over names
 * that have a class. The other two tests cover names that yield a null pointer and the state of a
 * freshly made text and song object.
 */
#include <gtest/gtest.h>
#include <typeinfo>

#include "show/xmlClassCreator.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"

namespace {

template <typename T> bool makes(const char* name) {
    const cSObjectPtr object = xmlClassCreator::getCSObject(QString::fromUtf8(name));
    // The null check comes first because typeid on a dereferenced null pointer throws. Comparing
    // typeid demands the exact class, where a dynamic_cast would also accept a subclass.
    return object && typeid(*object) == typeid(T);
}

TEST(Factory, MakesTheClassOfEachElementNameInAnyCase) {
    EXPECT_TRUE(makes<cSCopyright>("cscopyright"));
    EXPECT_TRUE(makes<cSBook>("csbook"));
    // The song's element name has no s after the c, unlike its class, so element names cannot be
    // derived from class names.
    EXPECT_TRUE(makes<cSLiedFolie>("cliedfolie"));
    EXPECT_TRUE(makes<cSLiedFolie>("cLiedfolie"));
    EXPECT_TRUE(makes<cSVorlContent>("csvorlcontent"));
    EXPECT_TRUE(makes<cSTitle>("cstitle"));
    EXPECT_TRUE(makes<cSTitle>("CSTITLE"));
    EXPECT_TRUE(makes<cSTitle>("csTitle"));
    EXPECT_TRUE(makes<cSText>("cstext"));
    EXPECT_TRUE(makes<cSPicture>("cspicture"));
    EXPECT_TRUE(makes<csPictFolder>("CSPictFolder"));
    EXPECT_TRUE(makes<cSDrawLine>("csdrawline"));
    EXPECT_TRUE(makes<csDrawRect>("csdrawrect"));
    EXPECT_TRUE(makes<csDrawOval>("csdrawoval"));
    EXPECT_TRUE(makes<cSMovieFolie>("CSMOVIE"));
    EXPECT_TRUE(makes<csFileItem>("csfileitem"));
    EXPECT_TRUE(makes<cSCountdown>("ccountdown"));
}

// The last name in the list only begins with a known one, so a prefix match would fail here.
TEST(Factory, NestedBlocksAndUnknownNamesMakeNothing) {
    for (const char* name :
         {"csobject", "csonestyletext", "csvvariable", "csdrawobject", "", "cshowitem", "cstitles"})
        EXPECT_EQ(xmlClassCreator::getCSObject(QString::fromUtf8(name)), nullptr) << name;
}

TEST(Factory, EachCallMakesANewObjectWithTheTextDefaults) {
    const cSObjectPtr a = xmlClassCreator::getCSObject("cstext");
    const cSObjectPtr b = xmlClassCreator::getCSObject("cstext");
    // Compares addresses: with one shared object, an edit to one slide would change the other.
    EXPECT_NE(a, b);
    auto* text = dynamic_cast<cSText*>(a.get());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->VorschauAktiv);
    EXPECT_EQ(text->VorschauSize, 70);
    EXPECT_EQ(text->VorschauFarbe, QColor(128, 128, 128));

    const cSObjectPtr song = xmlClassCreator::getCSObject("cliedfolie");
    auto* rare = dynamic_cast<cSLiedFolie*>(song.get());
    ASSERT_TRUE(rare);
    EXPECT_TRUE(rare->folien.isEmpty()); // no song until it reads its block
    ASSERT_TRUE(rare->rf);
    EXPECT_FALSE(rare->userf);
}

} // namespace
