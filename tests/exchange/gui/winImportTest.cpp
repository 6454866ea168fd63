#include "support/TestSupport.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "exchange/ImportInbox.h"
#include "exchange/ImportWizardHooks.h"
#include "exchange/gui/winImport.h"
#include "exchange/myImportParser.h"
#include "shell/AppState.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "support/FakeDialogs.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myListbox.h"

namespace {

using TestSupport::writeFile;

// An import file of these slides, each a list of lines.
QByteArray importFile(const QList<QStringList>& slides) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantimportfile "
                     "version=\"1.0\"><filename>x.pptx</filename>\n";
    for (const QStringList& lines : slides) {
        out += "<slide>";
        // Escaping keeps markup characters in a line from breaking the XML. {{"Eins", "Zwei"}}
        // becomes one slide element with two text elements; an empty list gives a well-formed file
        // without slides.
        for (const QString& line : lines)
            out += "<text>" + line.toHtmlEscaped().toUtf8() + "</text>";
        out += "</slide>\n";
    }
    return out + "</chorallumiantimportfile>\n";
}

// Song editors as plain windows, 600 x 300 at (100, 10), that act on the wizard as the song
// editor does: starting a song disables "Neues Lied", closing reports back.
class FakeEditors final : public ImportWizardEditors {
public:
    // The manual road asks for an editor without a song, so a counter is enough to record the
    // call.
    QObject* newEditor(ImportWizardHooks* importer) override {
        ++empty;
        return open(importer);
    }
    // Title and song are recorded before the window opens; a test can then compare the shared
    // pointer with the wizard's own and see that the same song object was handed over.
    QObject* importEditor(ImportWizardHooks* importer, const QString& title,
                          std::shared_ptr<cFolie> song) override {
        titles.append(title);
        songs.append(song);
        return open(importer);
    }
    // Returns true when the song was not saved, and the editor then stays open and linked.
    // Otherwise the wizard is told first and the editor deleted after, so that the pointer passed
    // to editWinClosed() still refers to a living object. An unlinked editor has no hooks in the
    // map and is just deleted.
    bool schliessenUndSichern(QObject* editor) override {
        ++saves;
        if (notSaved)
            return true;
        if (ImportWizardHooks* hooks = importers.value(editor))
            hooks->editWinClosed(editor);
        delete editor;
        return false;
    }
    void unlink(QObject* editor) override { importers.remove(editor); }

    // Shared end of both ways to open an editor. The link is entered in the map here, because
    // schliessenUndSichern() finds the wizard to report to through it.
    QObject* open(ImportWizardHooks* importer) {
        auto* w = new QWidget;
        w->setGeometry(100, 10, 600, 300);
        w->show();
        importers.insert(w, importer);
        importer->setNeueFolieEnabled(false);
        windows.append(w);
        return w;
    }

    // Editors already deleted by schliessenUndSichern() have become null in their QPointers, and
    // deleting null does nothing, so no window is freed twice.
    ~FakeEditors() override { qDeleteAll(windows); }

    int empty = 0;
    int saves = 0;
    // Set by a test to play an operator whose song does not get saved; it stays in force until it
    // is reset.
    bool notSaved = false;
    QStringList titles;
    QList<std::shared_ptr<cFolie>> songs;
    QHash<QObject*, ImportWizardHooks*> importers;
    QList<QPointer<QWidget>> windows;
};

// Common ground of the tests. A test either calls start() and clicks on from the start page, or
// startOn(), which puts a single file into the inbox and goes straight to its slides.
class ImportWizard : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog record and the application state outlive a single test, so both are reset;
        // otherwise counts such as "exactly one error" would include entries of an earlier test.
        FakeDialogs::instance().clear();
        App().importing = false;
    }
    // Runs before the fixture's members are destroyed, so the editors still exist while the wizard
    // goes down. If the wizard has already deleted itself, the QPointer is null and the delete has
    // no effect.
    void TearDown() override { delete wizard.data(); }

    // The wizard as the start-up action opens it, on the inbox.
    winImport* start() {
        wizard = winImport::instance();
        // Counts the beeps instead of sounding them. It has to be set before begin(), so that no
        // beep during the run is missed.
        wizard->beep = [this] { ++beeps; };
        wizard->show();
        wizard->begin(inbox.path());
        return wizard;
    }
    winImport* startOn(const QList<QStringList>& slides) {
        writeFile(inbox.filePath(QStringLiteral("lied.chim")), importFile(slides));
        start();
        wizard->PushButton1->click();
        return wizard;
    }
    // Lists hidden files and directories too, so a comparison shows both what was left alone and a
    // newly made subdirectory.
    QStringList inboxEntries() const {
        return QDir(inbox.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The iterator also visits the children of collapsed rows. A line missing from the result
    // therefore has no item in the tree at all; it is not merely out of sight.
    static QStringList rows(QTreeWidget* list) {
        QStringList out;
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            out.append((*it)->text(0));
        return out;
    }
    // Asks the model for the data a drag of this row would carry, without moving the mouse. A line
    // row needs the index of its slide row as parent; a slide row sits under the invalid root
    // index. The caller owns the returned mime data, hence the unique_ptr.
    static QString dragged(QTreeWidget* list, QTreeWidgetItem* row) {
        const QModelIndex index = list->model()->index(
            row->parent() ? row->parent()->indexOfChild(row) : list->indexOfTopLevelItem(row), 0,
            row->parent() ? list->model()->index(list->indexOfTopLevelItem(row->parent()), 0)
                          : QModelIndex());
        std::unique_ptr<QMimeData> data(list->model()->mimeData({index}));
        return data ? data->text() : QStringLiteral("(no drag)");
    }
    // Page numbers as the tests use them: 0 start, 1 quit, 2 done, 3 slide list, 4 typing list, 5
    // information, 6 work page beside the editor.
    int page() const { return wizard->panel->currentIndex(); }

    QTemporaryDir inbox;
    FakeEditors editors;
    // Declared after the editors it refers to, so it is destroyed before them.
    ImportWizardEditors::Scope editorsScope{editors};
    // Turns null as soon as the wizard is deleted, which is how the tests notice that it has
    // closed itself.
    QPointer<winImport> wizard;
    int beeps = 0;
};

TEST_F(ImportWizard, OpensOnTheStartPageAndShowsItselfLater) {
    // Taken directly and not through start(), because start() calls show() and would hide the fact
    // that the wizard appears by itself once the event loop runs.
    wizard = winImport::instance();
    EXPECT_EQ(winImport::instance(), wizard.data());
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(wizard->windowTitle(), "Dateien importieren");
    EXPECT_EQ(wizard->size(), QSize(452, 201));
    EXPECT_TRUE(wizard->windowFlags().testFlag(Qt::Tool));
    // Kept above the program's other windows (a parentless tool window is kept above none).
    EXPECT_TRUE(wizard->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Every wrapped text of every page fits its box.
    for (const QLabel* label : wizard->findChildren<QLabel*>()) {
        // heightForWidth() gives the height the wrapped text needs at the label's present width; a
        // longer text or a narrower label fails here before it is cut off on screen.
        if (label->wordWrap() && !label->text().isEmpty()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << label->text().toStdString();
        }
    }
    EXPECT_EQ(QString(wizard->metaObject()->className()), "winImport");
    EXPECT_EQ(wizard->windowKind(), WindowRules::WindowKind::Import);
    EXPECT_TRUE(App().importing);
    EXPECT_EQ(wizard->stStatus->text(), "Datei ./.");
    // isVisible() would be false for any child while the wizard itself is not shown; isHidden()
    // tells the button's own state.
    EXPECT_TRUE(wizard->pbNeueFolie->isHidden());
    EXPECT_TRUE(wizard->chkSeiteGleichStrophe->isChecked());
    EXPECT_SOON(wizard->isVisible());
}

// The inbox with two import files in either letter case, a text file and a hidden file: the
// files are taken in name order, each leaves the inbox once read, then the done page.
TEST_F(ImportWizard, TakesTheInboxFilesOneByOne) {
    // Written before a.chim, so that creation order and name order differ and the test can tell
    // them apart.
    writeFile(inbox.filePath(QStringLiteral("b.CHIM")), importFile({{"Zweite"}}));
    writeFile(inbox.filePath(QStringLiteral("a.chim")),
              importFile({{"Eins", "Zwei"}, {"  "}, {"Drei"}}));
    writeFile(inbox.filePath(QStringLiteral("notiz.txt")), "Text");
    writeFile(inbox.filePath(QStringLiteral(".c.chim")), importFile({{"Versteckt"}}));
    start();

    wizard->PushButton1->click();
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(wizard->windowTitle(), "Importieren: a.chim");
    // Two of the four files count: the text file and the hidden one are left out of the total, and
    // both are still in the inbox at the end.
    EXPECT_EQ(wizard->stStatus->text(), "Datei 1 / 2");
    EXPECT_EQ(inboxEntries(), (QStringList{".c.chim", "b.CHIM", "notiz.txt"}));
    EXPECT_EQ(rows(wizard->lbPre), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(rows(wizard->lbStrophen), (QStringList{"0", "1", "2"}));
    QList<Qt::CheckState> checks;
    for (int i = 0; i < 3; ++i)
        checks.append(wizard->lbPre->topLevelItem(i)->checkState(0));
    EXPECT_EQ(checks, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}))
        << "a blank slide starts unchecked";
    EXPECT_EQ(wizard->lbPre->currentItem(), wizard->lbPre->topLevelItem(0));
    // The preview puts a blank line after every line of the slide, the last one included.
    EXPECT_EQ(wizard->efPre->toPlainText(), "Eins\n\nZwei\n\n");

    wizard->pbManuell->click();
    ASSERT_EQ(page(), 6);
    // The empty editor opened by the manual road has to be closed before the next file is read,
    // which is why one save is counted.
    wizard->pbNextFile->click();
    EXPECT_EQ(editors.saves, 1);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(wizard->windowTitle(), "Importieren: b.CHIM");
    EXPECT_EQ(wizard->stStatus->text(), "Datei 2 / 2");
    EXPECT_EQ(rows(wizard->lbPre), (QStringList{"0"}));

    wizard->pbManuell->click();
    wizard->pbNextFile->click();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(wizard->stStatus->text(), "Datei 2 / 2");
    EXPECT_EQ(wizard->countFile, 2);
    EXPECT_EQ(inboxEntries(), (QStringList{".c.chim", "notiz.txt"}));

    wizard->PushButton2->click();
    // The wizard is not gone when click() returns, so its deletion is awaited. The instance() call
    // below must then build a new wizard whose counters start again.
    EXPECT_SOON(wizard.isNull());
    EXPECT_FALSE(App().importing);
    wizard = winImport::instance();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(wizard->countFile, 0);
    EXPECT_EQ(wizard->files, QStringList{QString()});
}

TEST_F(ImportWizard, AnEmptyInboxEndsAtOnce) {
    start();
    wizard->PushButton1->click();
    EXPECT_EQ(page(), 2);
    // With no file to take, the status keeps the text it had on opening instead of showing a count
    // of zero.
    EXPECT_EQ(wizard->countFilesBegin, 0);
    EXPECT_EQ(wizard->stStatus->text(), "Datei ./.");
}

// A damaged first file goes to "Import/Fehlerhaft"; what could be read is offered, and a file
// that cannot be read at all leaves the wizard on the quit page after a beep and a note.
TEST_F(ImportWizard, DamagedFilesAreKeptAndReported) {
    struct Case {
        const char* name;
        // The test is isNull(), not isEmpty(): an empty but non-null array would be written as an
        // empty file.
        QByteArray content; // null: too large to be read
        int page;
        QStringList slides;
        int beeps;
        // A piece of the error's detail text: the place of the damage for a file read in part, the
        // failure to open for one not read at all.
        QString entryPart;
    };
    const Case cases[] = {
        {"d.chim",
         TestSupport::readFixture("importfile/broken.chim"),
         3,
         {"0", "1", "2"},
         0,
         "Zeile: 5, Spalte: "},
        {"h.chim", QByteArray(), 1, {}, 1, "konnte nicht geöffnet werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs::instance().clear();
        beeps = 0;
        const QString path = inbox.filePath(QString::fromUtf8(c.name));
        if (c.content.isNull()) {
            QFile big(path);
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            // One byte above the limit is the smallest size that must be refused; resize() reaches
            // it without building the content in memory.
            ASSERT_TRUE(big.resize(myImportParser::maxFileSize + 1));
        } else {
            writeFile(path, c.content);
        }
        start();
        wizard->PushButton1->click();
        EXPECT_EQ(page(), c.page);
        EXPECT_EQ(rows(wizard->lbPre), c.slides);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(wizard->countFile, 1);
        // The moved file shows up as the new directory alone, so nothing is left in the inbox to
        // be taken a second time.
        EXPECT_EQ(inboxEntries(), QStringList{"Fehlerhaft"});
        EXPECT_TRUE(QFile::exists(inbox.filePath(QStringLiteral("Fehlerhaft/") + c.name)));
        const auto& d = FakeDialogs::instance();
        // Stops the test when the count differs, as the lines below index the first entry.
        ASSERT_EQ(d.errors.size(), 1);
        EXPECT_TRUE(d.errors[0].detail.contains(c.entryPart));
        EXPECT_TRUE(d.errors[0].detail.endsWith(ImportInbox::movedNote));
        const QStringList notes =
            c.beeps ? QStringList{QStringLiteral("Die Datei ") + c.name +
                                  QStringLiteral(" konnte nicht geöffnet werden.")}
                    : QStringList{};
        EXPECT_EQ(d.messages, notes);
        // "Zurück" leads on to the work page, which takes the next file.
        wizard->PushButton4->click();
        EXPECT_EQ(page(), 1);
        wizard->PushButton5->click();
        EXPECT_EQ(page(), 6);
        wizard->pbNextFile->click();
        EXPECT_EQ(page(), 2);
        // Deletes at once instead of waiting for the wizard to close, so the next case starts with
        // a new instance. The directory goes too, since the next case again expects it to be the
        // sole entry made by its own file.
        delete wizard.data();
        QDir(inbox.filePath(QStringLiteral("Fehlerhaft"))).removeRecursively();
    }
}

// "Manuell": an empty editor with the wizard 20 px below it; "Nächste Datei" saves it first
// and stays with the file when the song was not saved.
TEST_F(ImportWizard, ManualRoadBesideTheSongEditor) {
    writeFile(inbox.filePath(QStringLiteral("a.chim")), importFile({{"Eins"}}));
    writeFile(inbox.filePath(QStringLiteral("b.chim")), importFile({{"Zwei"}}));
    start();
    wizard->PushButton1->click();
    wizard->pbManuell->click();

    EXPECT_EQ(page(), 6);
    EXPECT_EQ(editors.empty, 1);
    ASSERT_TRUE(wizard->editwin);
    EXPECT_EQ(editors.importers.value(wizard->editwin), wizard.data());
    EXPECT_TRUE(wizard->pbNeueFolie->isHidden());
    const QRect frame = qobject_cast<QWidget*>(wizard->editwin)->frameGeometry();
    // bottom() is the last pixel row inside the frame, so 1 is added to get below it, then the gap
    // of 20. An editor at (100, 10) of 600 x 300 without a window border ends at row 309, which
    // puts the wizard at (110, 330).
    EXPECT_EQ(wizard->frameGeometry().topLeft(),
              QPoint(frame.left() + 10, frame.bottom() + 1 + 20));

    editors.notSaved = true;
    wizard->pbNextFile->click();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(page(), 6);
    EXPECT_TRUE(wizard->editwin);
    EXPECT_EQ(wizard->windowTitle(), "Importieren: a.chim");
    EXPECT_EQ(wizard->countFile, 1);
    // a.chim left the inbox when it was read, so staying with the file does not bring it back;
    // b.chim has not been touched.
    EXPECT_EQ(inboxEntries(), QStringList{"b.chim"});

    editors.notSaved = false;
    wizard->pbNextFile->click();
    EXPECT_FALSE(wizard->editwin);
    EXPECT_FALSE(wizard->pbNeueFolie->isHidden());
    // Opening the editor had disabled the button; the report that the editor closed has to both
    // show and enable it again.
    EXPECT_TRUE(wizard->pbNeueFolie->isEnabled());
    EXPECT_EQ(wizard->windowTitle(), "Importieren: b.chim");
    EXPECT_EQ(page(), 3);

    // Closing the wizard leaves the editor open and no longer linked.
    wizard->pbManuell->click();
    // A second guarded pointer, because the wizard and its editwin are gone by the time the editor
    // is checked.
    QPointer<QObject> editor = wizard->editwin;
    wizard->PushButton4->click();
    EXPECT_EQ(page(), 1);
    wizard->PushButton6->click();
    EXPECT_SOON(wizard.isNull());
    EXPECT_TRUE(editor);
    // If the link remained, the editor would later report its closing to a deleted wizard.
    EXPECT_FALSE(editors.importers.contains(editor));
    EXPECT_FALSE(App().importing);
}

TEST_F(ImportWizard, ResizingSplitsTheWorkPage) {
    start();
    wizard->resize(600, 300);
    EXPECT_EQ(wizard->panel->size(), QSize(600, 300));
    // The two halves touch without a gap: the list starts at 15 and is 278 wide, so the text
    // begins at 293 and ends at 571.
    EXPECT_EQ(wizard->lbStrophen->geometry(), QRect(15, 11, 278, 250));
    EXPECT_EQ(wizard->eftext->geometry(), QRect(15 + 278, 11, 278, 250));
    // Starts lower than the work page's list but ends at the same height: 73 + 188 and 11 + 250
    // are both 261.
    EXPECT_EQ(wizard->lbPre->geometry(), QRect(15, 73, 203, 188));
    EXPECT_EQ(wizard->pbNextFile->geometry().topRight(), QPoint(600 - 15, 268));
    EXPECT_EQ(wizard->pbType->geometry(), QRect(354, 169, 84, 20));
}

// Three slides of two lines: a slide row stands for its slide wherever expanded rows push it,
// and check marks live in the file, so they survive collapsing.
TEST_F(ImportWizard, SlideRowsAndTheirLines) {
    startOn({{"A1", "A2"}, {" B1 ", "B2"}, {"C1", "C2"}});
    QTreeWidget* pre = wizard->lbPre;
    pre->topLevelItem(0)->setExpanded(true);
    pre->topLevelItem(1)->setExpanded(true);
    // Slide 2 is now the seventh row, at position 6. Code that took the position for the slide
    // number would reach past the three slides.
    EXPECT_EQ(rows(pre), (QStringList{"0", "A1", "A2", "1", " B1 ", "B2", "2"}));
    QTreeWidgetItem* b1 = pre->topLevelItem(1)->child(0);
    EXPECT_EQ(b1->checkState(0), Qt::Checked);

    pre->setCurrentItem(b1);
    QTest::keyClick(pre, Qt::Key_Space);
    EXPECT_EQ(b1->checkState(0), Qt::Unchecked);
    EXPECT_EQ(wizard->item->slides[1].enabled, (QList<bool>{false, true}));
    pre->topLevelItem(1)->setExpanded(false);
    EXPECT_EQ(rows(pre), (QStringList{"0", "A1", "A2", "1", "2"}));
    // Collapsing removed the line rows, so b1 must not be used any more; the child is fetched
    // anew, and its check mark has to come from the file's flags.
    pre->topLevelItem(1)->setExpanded(true);
    EXPECT_EQ(pre->topLevelItem(1)->child(0)->checkState(0), Qt::Unchecked);

    // A slide's check box leaves its lines' flags alone.
    pre->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(wizard->item->slidesenabled, (QList<bool>{true, true, false}));
    EXPECT_EQ(wizard->item->slides[2].enabled, (QList<bool>{true, true}));
    // Changing a check mark also makes that row the current one, so the preview follows although
    // nothing was clicked.
    EXPECT_EQ(pre->currentItem(), pre->topLevelItem(2));
    EXPECT_EQ(wizard->efPre->toPlainText(), "C1\n\nC2\n\n");

    // Drags carry the slide text, or the line as read.
    EXPECT_EQ(dragged(pre, pre->topLevelItem(2)), "C1\n\nC2\n\n");
    EXPECT_EQ(dragged(pre, pre->topLevelItem(1)->child(0)), " B1 ");
    pre->setCurrentItem(pre->topLevelItem(1)->child(0));
    EXPECT_EQ(wizard->efPre->toPlainText(), " B1 ");

    QTreeWidget* strophen = wizard->lbStrophen;
    // This list expands on its own; the rows opened in the other list do not open here.
    strophen->topLevelItem(0)->setExpanded(true);
    strophen->topLevelItem(1)->setExpanded(true);
    EXPECT_EQ(rows(strophen), (QStringList{"0", "A1", "A2", "1", " B1 ", "B2", "2"}));
    EXPECT_EQ(dragged(strophen, strophen->topLevelItem(2)), "C1\n\nC2\n\n");
    EXPECT_EQ(dragged(strophen, strophen->topLevelItem(1)->child(1)), "B2");
    strophen->setCurrentItem(strophen->topLevelItem(2));
    EXPECT_EQ(wizard->eftext->toPlainText(), "C1\n\nC2\n\n");
    strophen->clearSelection();
    EXPECT_EQ(wizard->eftext->toPlainText(), "");
}

TEST_F(ImportWizard, KeysOfTheSlideList) {
    startOn({{"A1", "A2", "A3"}, {"B1"}});
    QTreeWidget* pre = wizard->lbPre;
    const auto flags = [this] {
        // Two slide flags followed by the three line flags of slide 0, so one comparison of five
        // values shows a change in either group.
        return wizard->item->slidesenabled + wizard->item->slides[0].enabled;
    };

    // Nothing selected: no key does anything.
    pre->clearSelection();
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Plus), int(Qt::Key_Right)})
        QTest::keyClick(pre, Qt::Key(key));
    EXPECT_EQ(rows(pre), (QStringList{"0", "1"}));
    EXPECT_EQ(flags(), (QList<bool>{true, true, true, true, true}));

    pre->setCurrentItem(pre->topLevelItem(0));
    QTest::keyClick(pre, Qt::Key_Plus);
    EXPECT_EQ(rows(pre), (QStringList{"0", "A1", "A2", "A3", "1"}));
    pre->setCurrentItem(pre->topLevelItem(0)->child(2));
    QTest::keyClick(pre, Qt::Key_Plus);
    EXPECT_EQ(rows(pre), (QStringList{"0", "A1", "A2", "A3", "1"})) << "+ on a line";
    // Minus on a line closes the slide it belongs to. The row the key was pressed on disappears,
    // so the slide's row has to become current and selected, or the next key would find nothing to
    // act on.
    QTest::keyClick(pre, Qt::Key_Minus);
    EXPECT_EQ(rows(pre), (QStringList{"0", "1"}));
    EXPECT_EQ(pre->currentItem(), pre->topLevelItem(0));
    EXPECT_TRUE(pre->currentItem()->isSelected());
    QTest::keyClick(pre, Qt::Key_Right);
    EXPECT_EQ(rows(pre), (QStringList{"0", "A1", "A2", "A3", "1"}));
    QTest::keyClick(pre, Qt::Key_Left);
    EXPECT_EQ(rows(pre), (QStringList{"0", "1"}));
    QTest::keyClick(pre, Qt::Key_Space);
    EXPECT_EQ(pre->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Space on the slide's row changes the first value alone; the three line flags stay true, as
    // they do for a click on the check box.
    EXPECT_EQ(flags(), (QList<bool>{false, true, true, true, true}));
    QTest::keyClick(pre, Qt::Key_Down);
    EXPECT_EQ(pre->currentItem(), pre->topLevelItem(1)) << "other keys move as usual";
}

// The first checked slide is typed; "Weiter" builds the song, shows the information page the
// first time and hands the song to an editor; the second song goes to its editor at once.
TEST_F(ImportWizard, AutomaticRoadToASong) {
    startOn({{"Erste Zeile"},
             {"Morgenlicht auf allen Wegen", "Gemeindelieder Nr. 17", "Text und Melodie: N. N."}});
    // With the first slide unchecked, the second is the first checked one, and its three lines go
    // into the typing list.
    wizard->lbPre->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    wizard->pbAutomatik->click();

    QTreeWidget* types = wizard->lbType;
    EXPECT_EQ(page(), 4);
    QList<QStringList> table;
    for (int i = 0; i < types->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = types->topLevelItem(i);
        table.append({row->text(0), row->text(1), row->text(2), row->text(3)});
    }
    // The last column names the source as slide#line, both counted from 0: "1#2" is the third line
    // of the second slide. The column before it holds the type's number and is empty for stanza
    // text.
    EXPECT_EQ(table, (QList<QStringList>{
                         {"Morgenlicht auf allen Wegen", "Strophentext", "", "1#0"},
                         {"Gemeindelieder Nr. 17", "Bucheintrag", "2", "1#1"},
                         {"Text und Melodie: N. N.", "Copyright", "3", "1#2"},
                     }));
    // Without a selected row there is nothing the choice of a type could apply to.
    EXPECT_FALSE(wizard->pmType->isEnabled());

    types->setCurrentItem(types->topLevelItem(1));
    EXPECT_TRUE(wizard->pmType->isEnabled());
    EXPECT_EQ(wizard->pmType->currentText(), "Bucheintrag");
    EXPECT_EQ(wizard->stTypeText->text(), "Gemeindelieder Nr. 17");
    // The position in the box is the type's number: entry 1 gives "1" in the third column, just as
    // entry 4 of the menu gives "4" further down.
    wizard->pmType->setCurrentIndex(1);
    EXPECT_EQ(types->topLevelItem(1)->text(1), "Titel");
    EXPECT_EQ(types->topLevelItem(1)->text(2), "1");

    // A contextual click selects the third row before its menu opens.
    QTest::mouseClick(types->viewport(), Qt::RightButton, {},
                      types->visualItemRect(types->topLevelItem(2)).center());
    EXPECT_SOON(wizard->cmType->isVisible());
    EXPECT_EQ(types->currentItem(), types->topLevelItem(2));
    const QList<QAction*> actions = wizard->cmType->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[4]->text(), "Notiz, nicht verwenden");
    actions[4]->trigger();
    // trigger() runs the action without closing the menu, and an open popup would keep hold of the
    // input.
    wizard->cmType->close();
    EXPECT_EQ(types->topLevelItem(2)->text(2), "4");
    EXPECT_EQ(types->topLevelItem(2)->text(1), "Notiz, nicht verwenden");
    EXPECT_EQ(types->topLevelItem(1)->text(2), "1");

    wizard->pbType->click();
    EXPECT_EQ(page(), 5);
    ASSERT_TRUE(wizard->folie);
    EXPECT_EQ(wizard->folie->titel, QStringList{"Gemeindelieder Nr. 17"});
    ASSERT_EQ(wizard->folie->strophen.size(), 1);
    // The line marked as a note is in neither the title nor the stanza; the book entry retyped as
    // a title has become the song's title.
    EXPECT_EQ(wizard->folie->strophen[0]->text, "Morgenlicht auf allen Wegen");
    // The song is built but not yet handed over: on this first run the information page comes in
    // between.
    EXPECT_TRUE(editors.titles.isEmpty());

    wizard->pbInfoWeiter->click();
    EXPECT_EQ(editors.titles, QStringList{"lied.chim"});
    EXPECT_EQ(editors.songs.value(0), wizard->folie);
    EXPECT_EQ(page(), 6);
    EXPECT_TRUE(wizard->pbNeueFolie->isHidden());
    const QRect frame = qobject_cast<QWidget*>(wizard->editwin)->frameGeometry();
    // The gap is 40 here, not the 20 of the manual road, so the same borderless editor would put
    // the wizard at (110, 350).
    EXPECT_EQ(wizard->frameGeometry().topLeft(),
              QPoint(frame.left() + 10, frame.bottom() + 1 + 40));

    // The operator closes the editor; another song from the same file.
    QObject* first = wizard->editwin;
    // Calls the hook directly, so the editor window itself still exists; the fake editors delete
    // it at the end. A disabled button ignores click(), so the next step works only if this call
    // has enabled "Neues Lied" again.
    wizard->editWinClosed(first);
    wizard->pbNeueFolie->click();
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(wizard->lbPre->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The first slide has a single line, so neither the typing list nor the information page,
    // which has been shown once, stands before the editor.
    wizard->lbPre->topLevelItem(0)->setCheckState(0, Qt::Checked);
    wizard->pbAutomatik->click();
    EXPECT_EQ(page(), 6) << "one line: built and handed over at once";
    ASSERT_EQ(editors.songs.size(), 2);
    EXPECT_EQ(editors.songs[1]->strophen.value(0)->text, "Erste Zeile");
    EXPECT_EQ(editors.titles.value(1), "lied.chim");
}

// "Automatik" always starts from an empty typing list: a file without slides leaves none of
// the earlier file's rows.
TEST_F(ImportWizard, AutomatikOnAFileWithoutSlides) {
    writeFile(inbox.filePath(QStringLiteral("a.chim")), importFile({{"Eins", "Zwei"}}));
    // A valid file with no slide elements: it is opened like any other and just leaves the slide
    // list empty.
    writeFile(inbox.filePath(QStringLiteral("b.chim")), importFile({}));
    start();
    wizard->PushButton1->click();
    wizard->pbAutomatik->click();
    EXPECT_EQ(wizard->lbType->topLevelItemCount(), 2);
    wizard->pbType->click();
    // Gets the information page out of the way with the first file, so that the second song can go
    // straight to its editor.
    wizard->pbInfoWeiter->click();
    wizard->pbNextFile->click();
    EXPECT_EQ(wizard->windowTitle(), "Importieren: b.chim");
    EXPECT_EQ(wizard->lbPre->topLevelItemCount(), 0);

    wizard->pbAutomatik->click();
    EXPECT_EQ(wizard->lbType->topLevelItemCount(), 0);
    ASSERT_EQ(editors.songs.size(), 2);
    // Having nothing to type does not stop the road: a song without stanzas is built and handed
    // over like any other.
    EXPECT_TRUE(editors.songs[1]->strophen.isEmpty());
    EXPECT_EQ(page(), 6);
}

} // namespace
