/*
 * Checks the XML block text that cSVorlage and cShowItem write with save() and read back with
 * open(). Expected output is compared line by line as text and then reread, so writing and reading
 * are held to the same format. Elements the reader does not know are expected in string lists on
 * the template or item, and must come out again on the next save. Malformed text shows up in two
 * ways: cSVorlage throws XmlException, while cShowItem reports through the message dialog and
 * keeps its constructed values.
 */
#include <QDomDocument>
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// The exact text of an untouched template: black background, empty font, mode 0, no objects. It
// doubles as the input document of the reader test, so a change to the format affects both.
const QString newTemplateBlock = QStringLiteral("<csvorlage>\n"
                                                "<csbackground>\n"
                                                "<backcolor>0,0,0</backcolor>\n"
                                                "</csbackground>\n"
                                                "<defaultfont></defaultfont>\n"
                                                "<stdleerefolie>0</stdleerefolie>\n"
                                                "<objects>\n"
                                                "</objects>\n"
                                                "</csvorlage>\n");

// split() keeps empty parts, so a block ending in a newline yields an empty last string. Positions
// counted from the end of the list depend on this.
QStringList blockLines(const QString& block) {
    return block.split(u'\n');
}

TEST(TemplateBlock, NewTemplateWritesBackgroundFontModeAndEmptyObjects) {
    EXPECT_EQ(cSVorlage().save({}), newTemplateBlock);
    cSVorlage t;
    t.DefaultFont = QStringLiteral("Verdana");
    t.StdLeereFolie = -2;
    const QString block = t.save({});
    // The font name is written as Base64, so Verdana becomes VmVyZGFuYQ==, while the mode stays a
    // plain decimal number that may be negative. The newlines in the searched text require each
    // element to stand on a line of its own.
    EXPECT_TRUE(block.contains("\n<defaultfont>VmVyZGFuYQ==</defaultfont>\n"));
    EXPECT_TRUE(block.contains("\n<stdleerefolie>-2</stdleerefolie>\n"));
}

TEST(TemplateBlock, KeepsUnknownElementsAfterTheKnownOnesAndReadsAnyCase) {
    cSVorlage t;
    // Tag names come in mixed case, an unknown element stands first and the background last, so
    // neither case nor order of the input may matter to the reader.
    t.open(QStringLiteral("<CSVorlage><zukunft a=\"1\">x</zukunft>"
                          "<DefaultFont>QXJpYWw=</DefaultFont><STDleereFOLIE>3</STDleereFOLIE>"
                          "<Objects><neuesobjekt><csobject/></neuesobjekt>"
                          "<CSTitle><alletitel>1</alletitel></CSTitle></Objects>"
                          "<CSBackground><backcolor>1,2,3</backcolor></CSBackground></CSVorlage>"),
           {});
    EXPECT_EQ(t.DefaultFont, "Arial");
    EXPECT_EQ(t.StdLeereFolie, 3);
    EXPECT_EQ(t.back->c, QColor(1, 2, 3));
    // ubdObject() is the highest index, not a count: 0 means one object. The unknown neuesobjekt
    // took no place in the list although it stood before the title.
    ASSERT_EQ(t.ubdObject(), 0);
    auto* title = dynamic_cast<cSTitle*>(t.theObject(0).get());
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->alleTitel);
    EXPECT_EQ(t.xmlAddObjects, QStringList{"<neuesobjekt><csobject/></neuesobjekt>"});
    EXPECT_EQ(t.xmladd, QStringList{"<zukunft a=\"1\">x</zukunft>"});

    const QStringList out = blockLines(t.save({}));
    // Kept elements lose their input position. Those from the objects block follow the known
    // objects, those from the template level come between the end of the objects and the closing
    // tag. indexOf() gives -1 for a missing line, so the assertion has to precede the reads at
    // offsets from it.
    const qsizetype objectsEnd = out.indexOf("</objects>");
    ASSERT_GT(objectsEnd, 0);
    EXPECT_EQ(out[objectsEnd - 1], "<neuesobjekt><csobject/></neuesobjekt>");
    EXPECT_EQ(out[objectsEnd - 2], "</cstitle>");
    EXPECT_EQ(out[objectsEnd + 1], "<zukunft a=\"1\">x</zukunft>");
    EXPECT_EQ(out[objectsEnd + 2], "</csvorlage>");

    // Saved and read again, the block stays the same.
    cSVorlage again;
    again.open(t.save({}), {});
    EXPECT_EQ(again.save({}), t.save({}));
}

TEST(TemplateBlock, ReaderConsumesTheNodeAndIgnoresOtherElements) {
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(newTemplateBlock));
    cSVorlage t;
    t.DefaultFont = QStringLiteral("bleibt");
    // QDom elements are handles to shared nodes, so the children that open() removes are gone from
    // doc as well. A caller that still needs the XML must clone it first.
    t.open(doc.documentElement(), {});
    EXPECT_FALSE(doc.documentElement().hasChildNodes());
    EXPECT_EQ(t.DefaultFont, "bleibt"); // an empty element changes nothing

    cSVorlage other;
    // A root element of another name is skipped without an exception, and the value inside it is
    // not picked up.
    other.open(QStringLiteral("<anderes><stdleerefolie>2</stdleerefolie></anderes>"), {});
    EXPECT_EQ(other.StdLeereFolie, 0);
}

TEST(TemplateBlock, CopyIsDeepAndDropsKeptElements) {
    cSVorlage t;
    // Fills both lists of kept elements, x at template level and y among the objects, next to one
    // real object, so that the copy can be seen to drop the first two and duplicate the third.
    t.open(QStringLiteral("<csvorlage><x/><objects><y/><cstext/></objects></csvorlage>"), {});
    t.DefaultFont = QStringLiteral("Verdana");
    t.StdLeereFolie = 2;
    t.back->c = Qt::blue;
    const cSVorlagePtr copy = t.copy();
    EXPECT_TRUE(copy->xmladd.isEmpty());
    EXPECT_TRUE(copy->xmlAddObjects.isEmpty());
    EXPECT_FALSE(copy->save({}).contains("<x/>"));
    EXPECT_EQ(copy->DefaultFont, "Verdana");
    EXPECT_EQ(copy->StdLeereFolie, 2);
    ASSERT_EQ(copy->ubdObject(), 0);
    // Different pointers show that the copy has its own object and background. The writes to the
    // copy further down prove the same through the values, which must not change in the original.
    EXPECT_NE(copy->theObject(0), t.theObject(0));
    EXPECT_NE(copy->back, t.back);
    copy->back->c = Qt::red;
    copy->theObject(0)->x = 40;
    EXPECT_EQ(t.back->c, QColor(Qt::blue));
    EXPECT_EQ(t.theObject(0)->x, 0);
}

TEST(TemplateBlock, ListOperationsCheckTheirIndexes) {
    cSVorlage t;
    auto a = std::make_shared<cSText>();
    auto b = std::make_shared<cSText>();
    t.appendObject(a);
    t.insertObject(0, b);
    // Index 2 equals the current count, so this insert appends. The same shared object may stand
    // in the list twice.
    t.insertObject(2, b);
    EXPECT_EQ(t.objects, (QList<cSObjectPtr>{b, a, b}));
    // Removing at a bad index does nothing, whereas reading or inserting at one throws. With three
    // objects, index 3 is already too high for theObject(), but insertObject() fails only from 4
    // on.
    t.removeObject(3);
    t.removeObject(-1);
    EXPECT_EQ(t.ubdObject(), 2);
    EXPECT_THROW(t.theObject(3), OutOfBoundsException);
    EXPECT_THROW(t.insertObject(4, a), OutOfBoundsException);
    EXPECT_THROW(t.open(QStringLiteral("<csvorlage>"), {}), XmlException);
}

TEST(ItemBlock, PlainItemWritesItsFieldsLineByLine) {
    cShowItem item;
    item.autoSwitchActivated = true;
    // A CR LF pair and a lone CR both become a single newline, so the note spans three lines of
    // output.
    item.hinweis = QStringLiteral("erste\r\nzweite\rdritte");
    // The name has to fit on one line: its newline and the control character 0x07 are dropped, and
    // the markup characters are escaped.
    item.name = QStringLiteral("Na\nme <&\"\x07>");
    auto text = std::make_shared<cSText>();
    item.objects = {text};
    const QStringList out = blockLines(item.save({}));
    ASSERT_GE(out.size(), 10);
    EXPECT_EQ(out[0], "<cshowitem>");
    EXPECT_EQ(out[1], "<dontshowemptyatlast>0</dontshowemptyatlast>");
    EXPECT_EQ(out[2], "<hinweis>erste");
    EXPECT_EQ(out[3], "zweite");
    EXPECT_EQ(out[4], "dritte</hinweis>");
    EXPECT_EQ(out[5], "<name>Name &lt;&amp;&quot;&gt;</name>");
    EXPECT_EQ(out[6], "<vorschauanzeige>0</vorschauanzeige>");
    // The writer puts no line break between the switch settings and the opening objects tag, so
    // they share one line. The 5000 is the constructor's value, as the test does not set it.
    EXPECT_EQ(out[7], "<autoswitchactivated>1</autoswitchactivated><autoswitchtime>5000"
                      "</autoswitchtime><autoswitchend>0</autoswitchend><objects>");
    EXPECT_EQ(out[8], "<cstext>");
    EXPECT_EQ(out[out.size() - 2], "</cshowitem>");
    EXPECT_EQ(out.last(), QString());

    cShowItem back;
    back.open(item.save({}), {});
    // Reading restores the cleaned text, not the one assigned above: the dropped characters stay
    // gone and the line ends stay plain newlines.
    EXPECT_EQ(back.name, "Name <&\">");
    EXPECT_EQ(back.hinweis, "erste\nzweite\ndritte");
    EXPECT_TRUE(back.autoSwitchActivated);
    ASSERT_EQ(back.objects.size(), 1);
    EXPECT_TRUE(dynamic_cast<cSText*>(back.objects[0].get()));
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST(ItemBlock, FullItemRoundTripsWithKeptElements) {
    // Holds a background, a layout with one object, an empty autoswitchtime and two unknown
    // elements, kommentar among the fields and zukunftsobjekt among the objects.
    const QString text = QStringLiteral(
        "<CShowItem><csbackground><backcolor>0,0,255</backcolor></csbackground>"
        "<csvorlage><defaultfont>QXJpYWw=</defaultfont><objects><csvorlcontent/></objects>"
        "</csvorlage><dontshowemptyatlast>1</dontshowemptyatlast>"
        "<hinweis>Notiz</hinweis><kommentar>neu</kommentar><name>Lied</name>"
        "<vorschauanzeige>-1</vorschauanzeige><autoswitchactivated>1</autoswitchactivated>"
        "<autoswitchtime></autoswitchtime><autoswitchend>2</autoswitchend>"
        "<objects><zukunftsobjekt x=\"1\"/><cstext/><ccountdown/></objects></CShowItem>");
    cShowItem item;
    item.open(text, {});
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    ASSERT_TRUE(item.background);
    EXPECT_EQ(item.background->c, QColor(0, 0, 255));
    ASSERT_TRUE(item.Layout);
    EXPECT_EQ(item.Layout->DefaultFont, "Arial");
    // This is 0 although item.objects holds two entries, so ubdObject() is not the bound of that
    // list. The layout read above has one object.
    EXPECT_EQ(item.ubdObject(), 0);
    EXPECT_TRUE(item.dontShowEmptyAtLast);
    EXPECT_EQ(item.hinweis, "Notiz");
    EXPECT_EQ(item.name, "Lied");
    EXPECT_EQ(item.vorschauanzeige, -1);
    EXPECT_TRUE(item.autoSwitchActivated);
    EXPECT_EQ(item.autoSwitchTime, 5000); // empty element: the constructor's value
    EXPECT_EQ(item.autoSwitchEnd, 2);
    EXPECT_EQ(item.objects.size(), 2);
    EXPECT_EQ(item.xmladd, QStringList{"<kommentar>neu</kommentar>"});
    EXPECT_EQ(item.xmladdobjects, QStringList{"<zukunftsobjekt x=\"1\"/>"});

    const QString saved = item.save({});
    EXPECT_MATCHES_GOLDEN(saved.toUtf8(), "show/item-full.xml");
    EXPECT_EQ(saved.count("<vorschauanzeige>"), 1);
    cShowItem again;
    again.open(saved, {});
    // Compares one saved text with the next instead of with the input, because saving normalises
    // case and moves the kept elements.
    EXPECT_EQ(again.save({}), saved);
}

TEST(ItemBlock, BrokenTextIsReportedAndLeavesTheItemAsConstructed) {
    cShowItem item;
    // The name element is complete and only the root is left open, yet the name must not arrive:
    // broken text is rejected as a whole, before a field is set.
    item.open(QStringLiteral("<cshowitem><name>x</name>"), {});
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().messages[0].startsWith("Fehler in cShowItem.open\n\n"));
    // 26 is the length of the prefix checked above, 24 characters and two newlines.
    EXPECT_GT(FakeDialogs::instance().messages[0].size(), 26); // the parser's message follows
    EXPECT_EQ(item.name, QString());
    EXPECT_EQ(item.autoSwitchTime, 5000);

    cShowItem other;
    other.open(QStringLiteral("<anderes><name>x</name></anderes>"), {});
    EXPECT_EQ(other.name, QString());
    EXPECT_EQ(FakeDialogs::instance().messages.size(), 1); // another root is no error
}

} // namespace
