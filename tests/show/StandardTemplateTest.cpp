/*
 * Checks the placeholder boxes that cSVorlage builds itself: the four numbered layouts of
 * openCLStandardVorlage() and the set that neu() adds. layout() holds the expected boxes in list
 * order, and each built object is compared with its entry by exact class, position, size and text
 * settings. The two builders treat existing content differently: the first replaces the objects
 * and sets the default font, the second appends and leaves the font alone.
 */
#include <gtest/gtest.h>
#include <typeinfo>

#include "show/cSVorlage.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"

namespace {

// Names the class of a box. The tests also use the word kind for the layout number, which is a
// separate value.
enum Kind { Copyright, Title, Book, Content };

// The tables fill this by position, so reordering the fields would silently change their meaning.
// The coordinates are whole numbers, which is why the doubles can be compared exactly.
struct Expected {
    Kind kind;
    double x, y, w, h;
    qint32 size;
    bool bold, italic;
    qint32 horizontal, vertical;
};

const std::type_info& typeOf(Kind k) {
    switch (k) {
    case Copyright:
        return typeid(cSCopyright);
    case Title:
        return typeid(cSTitle);
    case Book:
        return typeid(cSBook);
    // Content is handled here so that every path returns a value.
    default:
        return typeid(cSVorlContent);
    }
}

// Opens the list in layouts 2 to 4. It runs from 88 to 88 + 9 = 97, the same lower edge that the
// content box of layout 1 has with 3 + 94.
const Expected copyrightLine{Copyright, 3, 88, 94, 9, 18, false, true, 0, 3};

QList<Expected> layout(qint32 kind) {
    switch (kind < 1 || kind > 4 ? 2 : kind) {
    case 1:
        return {{Content, 3, 3, 94, 94, 50, false, false, 0, 0}};
    case 2:
        return {copyrightLine, {Content, 3, 3, 94, 85, 50, false, false, 0, 0}};
    // The title ends at 12 and the content starts at 15, a gap of 3, then runs to 15 + 73 = 88.
    case 3:
        return {copyrightLine,
                {Title, 3, 3, 94, 9, 50, true, false, 0, 0},
                {Content, 3, 15, 94, 73, 50, false, false, 0, 0}};
    // The title is narrowed from 94 to 78 to make room for the book box: 3 + 78 = 81 is where that
    // starts, and 81 + 16 = 97 keeps the right edge.
    default:
        return {copyrightLine,
                {Title, 3, 3, 78, 9, 50, true, false, 0, 0},
                {Book, 81, 3, 16, 9, 18, false, false, 2, 0},
                {Content, 3, 15, 94, 73, 50, false, false, 0, 0}};
    }
}

TEST(StandardTemplates, EachKindHasItsBoxesFontsAndSizes) {
    for (qint32 kind : {1, 2, 3, 4, 0, 5, -3}) {
        cSVorlage t;
        t.openCLStandardVorlage(kind, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(t.DefaultFont, "DejaVu Sans");
        const QList<Expected> expected = layout(kind);
        // ubdObject() is the highest index, hence the + 1. The assertion stops the test before the
        // loop could ask for a box that is not there.
        ASSERT_EQ(t.ubdObject() + 1, expected.size()) << kind;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            SCOPED_TRACE(QStringLiteral("kind %1 box %2").arg(kind).arg(i).toStdString());
            auto* box = dynamic_cast<cSvVariable*>(t.theObject(qint32(i)).get());
            ASSERT_TRUE(box);
            // The cast above accepts any class derived from cSvVariable; typeid on the
            // dereferenced pointer pins down the exact one.
            EXPECT_EQ(typeid(*box), typeOf(e.kind));
            EXPECT_EQ(box->x, e.x);
            EXPECT_EQ(box->y, e.y);
            EXPECT_EQ(box->width(), e.w);
            EXPECT_EQ(box->height(), e.h);
            EXPECT_EQ(box->font, "DejaVu Sans");
            EXPECT_EQ(box->size, e.size);
            EXPECT_EQ(box->bold, e.bold);
            EXPECT_EQ(box->italic, e.italic);
            EXPECT_FALSE(box->underline);
            EXPECT_EQ(box->farbe, QColor(255, 255, 255));
            EXPECT_EQ(box->ausrichtung, e.horizontal);
            EXPECT_EQ(box->vertikaleAusrichtung, e.vertical);
            EXPECT_FALSE(box->dontUseAutoSize);
            EXPECT_TRUE(box->VorschauAktiv);
            EXPECT_EQ(box->VorschauSize, 70);
            EXPECT_EQ(box->rahmen, 0);
            EXPECT_EQ(box->itemname, QString());
            if (auto* copyright = dynamic_cast<cSCopyright*>(box)) {
                EXPECT_EQ(copyright->einblendezeit, 5);
            }
            if (auto* book = dynamic_cast<cSBook*>(box)) {
                EXPECT_EQ(book->einblendezeit, -1);
            }
            if (auto* title = dynamic_cast<cSTitle*>(box)) {
                EXPECT_FALSE(title->alleTitel);
            }
        }
    }
}

// A template never stores a text area without a font name (it would be written as
// <font></font>).
TEST(StandardTemplates, EmptyFontGivesVerdanaToEveryArea) {
    for (int kind : {1, 2, 3, 4}) {
        cSVorlage t;
        t.openCLStandardVorlage(kind, QString());
        EXPECT_EQ(t.DefaultFont, "Verdana");
        for (const auto& object : t.objects)
            EXPECT_EQ(dynamic_cast<cSOneStyleText*>(object.get())->font, "Verdana") << kind;
    }
}

TEST(StandardTemplates, ReplaceTheObjectsButKeepBackgroundModeAndKeptXml) {
    cSVorlage t;
    t.open(QStringLiteral("<csvorlage><zukunft/><csbackground><backcolor>9,8,7</backcolor>"
                          "</csbackground><stdleerefolie>2</stdleerefolie>"
                          "<objects><neu/><cstext/></objects></csvorlage>"),
           {});
    t.openCLStandardVorlage(4, QStringLiteral("Arial"));
    // The first call leaves four boxes, so a highest index of 0 afterwards shows that the second
    // call cleared them, and the cstext read from the XML with them.
    t.openCLStandardVorlage(1, QStringLiteral("Arial"));
    ASSERT_EQ(t.ubdObject(), 0);
    EXPECT_TRUE(dynamic_cast<cSVorlContent*>(t.theObject(0).get()));
    EXPECT_EQ(t.back->c, QColor(9, 8, 7));
    EXPECT_EQ(t.StdLeereFolie, 2);
    EXPECT_EQ(t.xmladd, QStringList{"<zukunft/>"});
    // The kept element survives although the objects it stood beside in the XML were replaced.
    EXPECT_EQ(t.xmlAddObjects, QStringList{"<neu/>"});
}

TEST(NewTemplate, NeuAppendsTheFourPlaceholders) {
    cSVorlage t;
    t.DefaultFont = QStringLiteral("bleibt");
    t.neu();
    ASSERT_EQ(t.ubdObject(), 3);
    const struct {
        // A reference, because type_info objects cannot be copied.
        const std::type_info& type;
        double x, y, w, h;
    } expected[] = {{typeid(cSTitle), 5, 5, 80, 10},
                    {typeid(cSBook), 80, 5, 15, 10},
                    {typeid(cSCopyright), 5, 90, 90, 10},
                    {typeid(cSVorlContent), 5, 15, 90, 80}};
    for (int i = 0; i < 4; ++i) {
        const cSObject& o = *t.theObject(i);
        EXPECT_EQ(typeid(o), expected[i].type) << i;
        EXPECT_EQ(o.x, expected[i].x) << i;
        EXPECT_EQ(o.y, expected[i].y) << i;
        EXPECT_EQ(o.width(), expected[i].w) << i;
        EXPECT_EQ(o.height(), expected[i].h) << i;
    }
    // A second call adds four more boxes behind the first four, so the highest index goes from 3
    // to 7.
    t.neu();
    EXPECT_EQ(t.ubdObject(), 7);
    EXPECT_EQ(t.DefaultFont, "bleibt");
    EXPECT_EQ(t.StdLeereFolie, 0);
}

} // namespace
