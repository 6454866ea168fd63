// The song section of the item settings pane with the real song-options pane: the rename of
// the song rare, stored once when the edit ends, and the pane refilled after each change.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "itemeditors/gui/cSEditPrefs.h"
#include "presentation/gui/ccLiedOptionen.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "support/TestSupport.h"

namespace {

class EditPrefsSongTest : public ::testing::Test {
protected:
    EditPrefsSongTest() {
        rare->appendFolie(makeSong({QStringLiteral("Großer Gott"), QStringLiteral("Te Deum")},
                                   {{"1", "eins"}}, {0}));
        item->objects.append(rare);
        show->items_append(item);
        pane.init(show);
        QObject::connect(&pane, &cSEditPrefs::valueChanged, [this] { ++reports; });
        pane.resize(260, 600);
        pane.show();
        pane.selectShowItem(item);
        songs = pane.control<ccLiedOptionen>(QStringLiteral("ccLiedOpt"));
    }
    QTreeWidgetItem* folder() const { return songs->lbLied->topLevelItem(0); }
    // Starts editing the name cell; the editor, emptied.
    QLineEdit* editName() {
        songs->lbLied->editItem(folder(), 1);
        auto* editor = songs->lbLied->viewport()->findChild<QLineEdit*>();
        if (editor)
            editor->clear();
        return editor;
    }

    SongOptionsPaneFactory factory;
    SongOptionsPanes::Scope scope{factory};
    cShowPtr show = std::make_shared<cShow>();
    cShowItemPtr item = std::make_shared<cShowItem>();
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>();
    cSEditPrefs pane;
    ccLiedOptionen* songs = nullptr;
    int reports = 0;
};

} // namespace

TEST_F(EditPrefsSongTest, TheSectionShowsTheSongWithItsBooks) {
    ASSERT_NE(songs, nullptr);
    EXPECT_TRUE(songs->isVisible());
    EXPECT_EQ(folder()->text(1), QStringLiteral("Großer Gott / Te Deum"));
    EXPECT_FALSE(songs->isInPresentationMode);
    ASSERT_EQ(songs->lbBuecher->topLevelItemCount(), 1);
    EXPECT_EQ(songs->lbBuecher->topLevelItem(0)->text(0), QStringLiteral("** Kein Buch **"));
}

TEST_F(EditPrefsSongTest, ARenameIsStoredOnceWhenTheEditEnds) {
    QPointer<QLineEdit> editor = editName();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Abendlied"));
    EXPECT_EQ(rare->itemname, QString());
    EXPECT_EQ(reports, 0);
    // A refresh meanwhile (the host's answer to another change) keeps the editor.
    songs->refresh();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Abendlied"));

    // The editor commits once control is back in the event loop.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_SOON(!editor);
    EXPECT_EQ(rare->itemname, QStringLiteral("Abendlied"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(folder()->text(1), QStringLiteral("Abendlied"));
    EXPECT_EQ(folder()->childCount(), 1);

    // An empty name is stored; the song's display name shows again.
    editor = editName();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_SOON(!editor);
    EXPECT_EQ(rare->itemname, QString());
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(folder()->text(1), QStringLiteral("Großer Gott / Te Deum"));

    // Escape leaves the name as it was.
    editor = editName();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Verworfen"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_SOON(!editor);
    EXPECT_EQ(rare->itemname, QString());
    EXPECT_EQ(reports, 2);
}
