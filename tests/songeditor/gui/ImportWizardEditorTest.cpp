/*
 * Runs the import wizard against real song editors and checks the link between the two windows
 * from both ends. The fixture puts the real editor factory in place before it fetches the wizard;
 * a test then calls the wizard's own methods, follows wizard->editwin to the editor and
 * e->importer back again. Closing the editor has to free the wizard for another song, while
 * closing the wizard has to release the editor and leave it open.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "exchange/gui/winImport.h"
#include "prefs/prefs.h"
#include "songeditor/gui/SongEditorImports.h"
#include "songeditor/gui/SongEditorTestSupport.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"

namespace {

using namespace SongEditorTests;

// The import wizard with the real song editors.
class WizardEditors : public ::testing::Test {
protected:
    void SetUp() override {
        prefs::InfosFolieneditShown = true;
        wizard->beep = [this] { ++beeps; };
    }
    void TearDown() override {
        // The editors are collected before the wizard goes, and as guarded pointers: one that
        // disappears together with the wizard or another editor turns null here and is not deleted
        // twice.
        QList<QPointer<winRareEdit>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<winRareEdit*>(w))
                open.append(e);
        delete wizard.data();
        for (const QPointer<winRareEdit>& e : open)
            delete e.data();
    }
    winRareEdit* editor() const { return qobject_cast<winRareEdit*>(wizard->editwin); }

    // The order of these members matters: the scope refers to editors, so it is built after it and
    // destroyed before it, and the wizard is fetched once the scope stands.
    SongEditorWizardImports editors;
    ImportWizardEditors::Scope scope{editors};
    QPointer<winImport> wizard = winImport::instance();
    int beeps = 0;
};

TEST_F(WizardEditors, ABuiltSongOpensInALinkedEditor) {
    auto song = songWith({"1", "Ref"});
    wizard->folie = song;
    wizard->setWindowTitle(QStringLiteral("Importieren: Lied.chim"));
    wizard->pbInfoWeiter_Action();

    winRareEdit* e = editor();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->importer, wizard.data());
    EXPECT_EQ(e->rare, song);
    EXPECT_EQ(e->windowTitle(), "Lied.chim[*]");
    EXPECT_FALSE(e->saved());
    EXPECT_FALSE(wizard->pbNeueFolie->isEnabled());
    EXPECT_EQ(wizard->panel->currentIndex(), 6);

    // Closing the editor reaches the wizard, which offers another song again.
    e->Saved(true);
    e->close();
    EXPECT_FALSE(wizard->editwin);
    EXPECT_FALSE(wizard->pbNeueFolie->isHidden());
    EXPECT_TRUE(wizard->pbNeueFolie->isEnabled());
}

TEST_F(WizardEditors, NextFileStaysWhileTheEmptySongIsNotSaved) {
    wizard->files = {QStringLiteral("/inbox/a.chim"), QStringLiteral("/inbox/b.chim")};
    wizard->newEditWin();
    QPointer<winRareEdit> e = editor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->importer, wizard.data());
    EXPECT_EQ(e->windowTitle(), "Neues Lied[*]");
    EXPECT_TRUE(wizard->pbNeueFolie->isHidden());
    EXPECT_FALSE(wizard->pbNeueFolie->isEnabled());

    // Without a name for the new song nothing is saved.
    wizard->pbNextFile_Action();
    // The refusal shows as one beep; the editor, the link to it and both waiting files stay as
    // they were.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(e);
    EXPECT_EQ(wizard->editwin.data(), e.data());
    EXPECT_EQ(wizard->files.size(), 2);

    // Closing the wizard unlinks the editor, which stays open.
    wizard->close();
    EXPECT_TRUE(e);
    EXPECT_EQ(e->importer, nullptr);
}

} // namespace
