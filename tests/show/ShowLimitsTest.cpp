// Show files from elsewhere: nesting beyond any reader's depth and entities declared by the
// file end the reading with the file's read error; the items read before stay.

#include <QDir>
#include <gtest/gtest.h>

#include "show/cShow.h"
#include "show/cShowItem.h"
#include "support/FakeDialogs.h"
#include "support/HostileXml.h"
#include "support/TestSupport.h"

namespace {

// Builds a show whose first <items> block holds one sound item, "A", and puts the body after it,
// so that whatever a case breaks in the body comes when "A" is already read. The prolog goes
// between the XML declaration and the root element, the only place where a document type may
// stand.
QByteArray showDoc(const QByteArray& body, const QByteArray& prolog = {}) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog +
           "<chorallumiantshow version=\"00300.000091\">\n<items><cshowitem><name>A</name>"
           "</cshowitem>\n</items>\n" +
           body + "</chorallumiantshow>";
}

// The case with nested(256) counts on top of the three elements already open around it: root,
// <items> and <cshowitem>.
TEST(ShowLimits, DeepNestingAndDeclaredEntitiesAreReadErrors) {
    const QByteArray deep = HostileXml::nested(50'000);
    const struct Case {
        const char* where;
        QByteArray bytes;
    } cases[] = {
        {"item", showDoc("<items><cshowitem><name>B</name><objects>" + deep +
                         "</objects></cshowitem></items>\n")},
        {"template", showDoc("<vorlage><csvorlage>" + deep + "</csvorlage></vorlage>\n")},
        {"logo", showDoc("<logofolie><cshowitem>" + deep + "</cshowitem></logofolie>\n")},
        {"unknown element", showDoc("<neu>" + deep + "</neu>\n")},
        {"item just beyond the bound",
         showDoc("<items><cshowitem>" + HostileXml::nested(256) + "</cshowitem></items>\n")},
        {"entities", showDoc("<items><cshowitem><name>" + HostileXml::entityReferences(100'000) +
                                 "</name></cshowitem></items>\n",
                             HostileXml::entityDeclaration("chorallumiantshow"))},
        {"attribute lists", showDoc("", HostileXml::attributeLists(20'000, "chorallumiantshow"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The dialog list is shared by all cases. Without clearing it, errors[0] below would still
        // be the message of the first case.
        FakeDialogs::instance().clear();
        const QString path = QDir(TestSupport::homeDir()).filePath("feind.chsw");
        TestSupport::writeFile(path, c.bytes);
        // A new show for each case, so that the item count checked below comes from this file
        // alone.
        cShow show;
        EXPECT_FALSE(show.open(path, true));
        ASSERT_FALSE(FakeDialogs::instance().errors.isEmpty());
        const QString message = FakeDialogs::instance().errors[0].message;
        // A document type with declarations stops the reading before the first item, and the
        // row says so.
        if (c.bytes.contains("<!DOCTYPE")) {
            // The message gives the bare file name, not the path that was passed to open.
            EXPECT_EQ(message, "Fehler beim Einlesen der Datei \"feind.chsw\". Die Datei bringt "
                               "eine eigene Dokumenttyp-Definition mit (eigene Entitäten oder "
                               "Attributlisten); sie wird nicht gelesen.");
            // items_ubound is the last index, so -1 means that not even "A" was read.
            EXPECT_EQ(show.items_ubound(), -1);
        } else {
            EXPECT_EQ(message, "Fehler beim Einlesen der Datei \"feind.chsw\".");
            // Checked with ASSERT because items(0) on the next line needs an item to be there.
            ASSERT_GE(show.items_ubound(), 0);
            EXPECT_EQ(show.items(0)->name, "A");
            // The last index stays 0: in the cases that break inside a second item, that half-read
            // item is not kept.
            EXPECT_EQ(show.items_ubound(), 0);
        }
    }
}

} // namespace
