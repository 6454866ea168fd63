/*
 * Runs the settings pane in show mode against fake screens, fake layout editors and scripted
 * dialog answers, and checks the show, item, background and layout sections. Each test fills the
 * pane from a show or item, works a control, and compares the model with the list of recorded
 * valueChanged arguments. Filling must leave that list empty; a user's change must add exactly the
 * expected entries. The fakes are in place before the pane is made, because the pane reaches
 * screens and editors through them rather than through its own parameters.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "itemeditors/gui/BevelButton.h"
#include "itemeditors/gui/LayoutEditorWindow.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "shell/ConstantWindows.h"
#include "shell/ScreenSource.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/cvBackSelect.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "support/FakeDialogs.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// The list is public so that a test can take a screen away while the pane is alive; the next call
// to screens() returns the changed list. The second screen starts at x 1920, directly right of the
// first.
class FakeScreens final : public ScreenSource {
public:
    QList<ScreenInfo> screens() override { return list; }
    QList<ScreenInfo> list{{"A", QRect(0, 0, 1920, 1080)}, {"B", QRect(1920, 0, 1024, 768)}};
};

// A layout editor that records how the pane opened it.
class FakeEditor final : public LayoutEditorWindow {
public:
    // Hands out the address of a member, so the window lives exactly as long as this fake.
    QWidget* window() override { return &w; }
    void setTitle(const QString& t) override { title = t; }
    void bringForward() override {}
    void updatePrefs() override { ++refreshed; }
    bool askToClose() override { return true; }
    QWidget w;
    QString title;
    int refreshed = 0;
};

// Stands in for the real editors. Both entry points end in next(), which notes the item, null for
// the show's template, and creates a new editor, so items and made run in parallel by index.
class FakeEditors final : public LayoutEditors {
public:
    LayoutEditorWindow* edit(cSEditPrefs&, const cShowPtr&) override { return next(nullptr); }
    LayoutEditorWindow* itemEdit(cSEditPrefs&, const cShowPtr&, const cShowItemPtr& item) override {
        return next(item);
    }
    FakeEditor* next(const cShowItemPtr& item) {
        items.append(item);
        made.push_back(std::make_unique<FakeEditor>());
        return made.back().get();
    }
    QList<cShowItemPtr> items;
    // Owns the editors for the whole test. The pointers handed to the pane stay valid when the
    // vector grows, since only the unique_ptrs move.
    std::vector<std::unique_ptr<FakeEditor>> made;
};

// The three arguments of valueChanged in signal order. The defaulted comparison lets a test
// compare whole lists of reports at once.
struct Report {
    bool show, objectOnly, always;
    bool operator==(const Report&) const = default;
};

// The pane in show mode as the show preparation window holds it, counting its reports the way
// the window marks its show unsaved.
class EditPrefsSectionsTest : public ::testing::Test {
protected:
    // Connects before any init, so a report sent while filling would be recorded. Tests call init
    // themselves because several first put values into the show.
    void SetUp() override {
        pane = std::make_unique<cSEditPrefs>();
        pane->resize(262, 600);
        QObject::connect(pane.get(), &cSEditPrefs::valueChanged, [this](bool a, bool b, bool c) {
            reports.append({a, b, c});
        });
    }
    template <class T> T* c(const char* name) { return pane->control<T>(name); }
    // Answers are queued before the action that asks: answerNext first, then the menu row. In
    // these tests 0 agrees to the question and 1 declines it.
    FakeDialogs& dialogs() { return FakeDialogs::instance(); }

    // The order of the members matters. They are destroyed in reverse, so the pane goes while both
    // scopes still stand, and each scope goes before the fake it refers to.
    FakeScreens screens;
    ScreenSource::Scope screenScope{screens};
    FakeEditors editors;
    LayoutEditors::Scope editorScope{editors};
    cShowPtr show = std::make_shared<cShow>();
    std::unique_ptr<cSEditPrefs> pane;
    QList<Report> reports;
};

TEST_F(EditPrefsSectionsTest, TheScreenPopupKeepsAMissingScreenWithoutChangingTheShow) {
    show->preferedMonitor = 1;
    pane->init(show);
    auto* popup = c<lxPopUpMenu>("pmShowScreen");
    // Row 0 stands for no particular screen, and the two screens follow. preferedMonitor counts
    // from 0, so the stored 1 shows as row 2, labelled "Bildschirm 2".
    ASSERT_EQ(popup->count(), 3);
    EXPECT_EQ(popup->itemText(1), QString("Bildschirm 1: 1920x1080"));
    EXPECT_EQ(popup->currentText(), QString("Bildschirm 2: 1024x768"));
    EXPECT_TRUE(reports.isEmpty());

    screens.list.removeLast();
    // Window placement reads the same list.
    EXPECT_EQ(Constant::screenBounds(), QList<QRect>{QRect(0, 0, 1920, 1080)});
    // Activate reads the screens again. The stored screen is gone, so row 0 shows, but the show
    // must keep its 1 until the user chooses something.
    pane->Activate();
    EXPECT_EQ(popup->count(), 2);
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(show->preferedMonitor, 1);
    EXPECT_TRUE(reports.isEmpty());

    // The user picks the row that shows already.
    popup->activated(0);
    // The signal is emitted by hand because setCurrentIndex(0) on the row already shown would
    // change nothing and emit nothing. Only this explicit choice replaces the missing screen, with
    // -1.
    EXPECT_EQ(show->preferedMonitor, -1);
    EXPECT_EQ(reports, (QList<Report>{{false, false, false}}));
    popup->setCurrentIndex(1);
    EXPECT_EQ(show->preferedMonitor, 0);
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(EditPrefsSectionsTest, ShowOptionsAreFilledSilentlyAndWrittenWithAReport) {
    show->maussteuerung = true;
    show->vorl->StdLeereFolie = 3;
    pane->init(show);
    EXPECT_TRUE(c<QCheckBox>("chkShowMaus")->isChecked());
    EXPECT_EQ(c<lxPopUpMenu>("pmShowLeereFolie")->currentText(), QString("Logofolie"));
    EXPECT_TRUE(reports.isEmpty());

    // Values without a row, above or below the range, show as row 0 and are not reported.
    for (int bad : {7, -1}) {
        show->vorl->StdLeereFolie = bad;
        pane->updatePrefs();
        EXPECT_EQ(c<lxPopUpMenu>("pmShowLeereFolie")->currentIndex(), 0) << bad;
    }
    EXPECT_TRUE(reports.isEmpty());

    c<QCheckBox>("chkShowStartBlack")->click();
    c<QCheckBox>("chkShowAutoContinue")->click();
    c<QCheckBox>("chkShowMaus")->click();
    c<lxPopUpMenu>("pmShowLeereFolie")->setCurrentIndex(2);
    EXPECT_TRUE(show->beginwithblack);
    EXPECT_TRUE(show->autocontinue);
    // This option started as true, so the click turns it off while the two clicks before turn
    // theirs on.
    EXPECT_FALSE(show->maussteuerung);
    EXPECT_EQ(show->vorl->StdLeereFolie, 2);
    EXPECT_EQ(reports, QList<Report>(4, {false, false, false}));
}

TEST_F(EditPrefsSectionsTest, TheLogoRareIsMadeFromTheTemplateAndDeletedAfterAQuestion) {
    auto picture = std::make_shared<cSPicture>();
    auto line = std::make_shared<cSDrawLine>();
    // Of these four objects only the picture and the line go into the logo slide; title and
    // content placeholder are left out.
    show->vorl->objects = {std::make_shared<cSTitle>(), std::make_shared<cSVorlContent>(), picture,
                           line};
    show->vorl->back->c = QColor(10, 20, 30);
    pane->init(show);
    auto* button = c<BevelButton>("bbShowLogoFolieEdit");
    EXPECT_EQ(button->text(), QString("Keine"));
    EXPECT_EQ(button->rows(), (QStringList{"Anlegen", "-", "Von Vorlage laden ..."}));

    button->chooseRow(1); // the separator
    // Choosing the separator must do nothing; the rows are addressed by index, and it takes up one
    // of them.
    EXPECT_FALSE(show->logofolie);

    button->chooseRow(0);
    ASSERT_TRUE(show->logofolie);
    EXPECT_EQ(show->logofolie->name, QString("Logofolie"));
    ASSERT_TRUE(show->logofolie->Layout);
    // Refers into the present layout, so it must not be used once Layout is replaced further down.
    const auto& objects = show->logofolie->Layout->objects;
    ASSERT_EQ(objects.size(), 2);
    // Compares pointers: the logo layout holds the template's own objects, not copies.
    EXPECT_EQ(objects[0], picture);
    EXPECT_EQ(objects[1], line);
    ASSERT_TRUE(show->logofolie->background);
    // The background, by contrast, is a separate object with the same colour, so changing one
    // leaves the other alone.
    EXPECT_NE(show->logofolie->background, show->vorl->back);
    EXPECT_EQ(show->logofolie->background->c, QColor(10, 20, 30));
    EXPECT_EQ(button->text(), QString("Bearbeiten ..."));
    EXPECT_EQ(button->rows().size(), 5);
    EXPECT_EQ(button->MenuValue, 1);
    EXPECT_EQ(reports, (QList<Report>{{true, false, true}}));
    // Creating the logo slide also opens its editor at once.
    ASSERT_EQ(editors.made.size(), 1u);
    EXPECT_EQ(editors.items.value(0), show->logofolie);
    EXPECT_EQ(editors.made[0]->title, QString("Logofolie bearbeiten"));

    // The reset of a logo rare read without a layout of its own gives it one first.
    show->logofolie->Layout = nullptr;
    dialogs().answerNext(0);
    button->chooseRow(2);
    ASSERT_TRUE(show->logofolie->Layout);
    EXPECT_EQ(show->logofolie->Layout->objects.size(), 2);
    EXPECT_EQ(reports.size(), 2);

    // Declining leaves the slide in place and sends no report: the count is 2 before this and 3
    // after the confirmed deletion.
    dialogs().answerNext(1);
    button->chooseRow(4);
    EXPECT_TRUE(show->logofolie);
    EXPECT_EQ(dialogs().questions.last().question,
              QString("Wollen Sie die Logofolie wirklich löschen"));
    dialogs().answerNext(0);
    button->chooseRow(4);
    EXPECT_FALSE(show->logofolie);
    EXPECT_EQ(button->text(), QString("Keine"));
    EXPECT_EQ(button->rows().size(), 3);
    EXPECT_EQ(reports.size(), 3);
}

TEST_F(EditPrefsSectionsTest, BackgroundChoosersWriteTheirBackgroundAndReport) {
    pane->init(show);
    auto item = std::make_shared<cShowItem>();
    pane->selectShowItem(item);
    auto* chooser = c<cvBackSelect>("cvBackSelSI");
    // A null back means the item has no background of its own; vlback is the template's, which
    // serves instead.
    EXPECT_FALSE(chooser->back);
    EXPECT_EQ(chooser->vlback, show->vorl->back);
    // What the menu offers follows what the chooser last painted.
    auto offersReset = [chooser] {
        // Painting is forced here, since the menu entries depend on the last paint and the pane is
        // never shown in this test.
        chooser->grab();
        for (const BackgroundChoice::MenuItem& m : chooser->menuItems())
            if (m.tag == BackgroundChoice::ResetToTemplate)
                return true;
        return false;
    };
    EXPECT_FALSE(offersReset());
    chooser->setColor(Qt::red);
    // The item had no background, so choosing a colour has to create one first; resetting below
    // removes it again instead of recolouring it.
    ASSERT_TRUE(item->background);
    EXPECT_EQ(item->background->c, QColor(Qt::red));
    EXPECT_FALSE(item->background->pic);
    EXPECT_EQ(reports, (QList<Report>{{true, false, false}}));
    EXPECT_TRUE(offersReset());

    chooser->resetToTemplate();
    EXPECT_FALSE(item->background);
    EXPECT_EQ(reports.size(), 2);

    reports.clear();
    c<cvBackSelect>("cvBackSel")->setColor(Qt::blue);
    // The show's chooser writes into the template's background directly. Its report also sets the
    // third flag, which the item's chooser leaves false.
    EXPECT_EQ(show->vorl->back->c, QColor(Qt::blue));
    EXPECT_EQ(reports, (QList<Report>{{true, false, true}}));

    // While the template's layout editor is open, the show's background is edited there.
    c<BevelButton>("bbShowVorlEdit")->chooseRow(0);
    EXPECT_FALSE(c<QWidget>("cvBackSel")->isEnabled());
    // The fake never announces its closing, so the test does it, with the same editor the pane was
    // given. The chooser is unlocked by that call.
    pane->layoutEditorClosed(editors.made.back().get());
    EXPECT_TRUE(c<QWidget>("cvBackSel")->isEnabled());
}

TEST(EditPrefsSeconds, PointAndCommaAreBothDecimalSeparators) {
    // Copies the current default before the loop changes it. The default locale applies to the
    // whole process and is put back at the end.
    const QLocale before;
    for (QLocale locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        QLocale::setDefault(locale);
        struct Case {
            const char* text;
            qint32 msecs;
        } cases[] = {{"2,5", 2500}, {"2.5", 2500}, {"1.000", 1000}, {"-3", -3000},
                     {"", 0},       {"abc", 0},    {"0,0015", 1}};
        // "1.000" stays one second even in the German locale, where the point groups thousands.
        // "0,0015" is 1.5 ms and gives 1, so fractions of a millisecond are cut off, not rounded.
        for (const Case& c : cases)
            EXPECT_EQ(cSEditPrefs::autoSwitchMsecs(c.text), c.msecs)
                << c.text << " " << locale.name().toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Output follows the German decimal comma but leaves out grouping: 1234 seconds appear as
    // "1234", not "1.234".
    EXPECT_EQ(cSEditPrefs::autoSwitchText(1500), QString("1,5"));
    EXPECT_EQ(cSEditPrefs::autoSwitchText(5000), QString("5"));
    EXPECT_EQ(cSEditPrefs::autoSwitchText(1234000), QString("1234"));
    QLocale::setDefault(before);
}

TEST_F(EditPrefsSectionsTest, EachShowItemControlReportsOnceAndFillingReportsNothing) {
    pane->init(show);
    auto item = std::make_shared<cShowItem>();
    item->objects = {std::make_shared<cSText>()};
    item->autoSwitchTime = 1500;
    item->vorschauanzeige = -1;
    pane->selectShowItem(item);
    // Selecting the same item a second time must not register the pane as observer again.
    pane->selectShowItem(item);
    EXPECT_EQ(item->aktuaObserverCount(), 1);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(c<lxPopUpMenu>("pmSiPreview")->currentText(), QString("Nie anzeigen"));
    // The seconds are stored as 1500, but the field stays locked until automatic advance is
    // switched on by the "advance" step.
    EXPECT_FALSE(c<QWidget>("efSiAutoswitchSek")->isEnabled());

    // Each step pairs an action with a check of the stored value. The steps build on one another:
    // "name case" changes only the case of the name set before it, which still has to count as a
    // change.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool()> wrote;
    } steps[] = {
        {"name", [&] { c<QLineEdit>("efSiName")->setText("Lied A"); },
         [&] { return item->name == "Lied A"; }},
        {"name case", [&] { c<QLineEdit>("efSiName")->setText("lied a"); },
         [&] { return item->name == "lied a"; }},
        {"preview", [&] { c<lxPopUpMenu>("pmSiPreview")->setCurrentIndex(1); },
         [&] { return item->vorschauanzeige == 1; }},
        {"no empty", [&] { c<QCheckBox>("chkSInoEmpty")->click(); },
         [&] { return item->dontShowEmptyAtLast; }},
        {"advance", [&] { c<QCheckBox>("chkSiAutoswitchActivate")->click(); },
         [&] { return item->autoSwitchActivated; }},
        {"seconds", [&] { c<QLineEdit>("efSiAutoswitchSek")->setText("2.5"); },
         [&] { return item->autoSwitchTime == 2500; }},
        {"end", [&] { c<QRadioButton>("rbSiAutoSwitchEnd(1)")->click(); },
         [&] { return item->autoSwitchEnd == 1; }},
    };
    for (const Step& s : steps) {
        // Cleared before each step, so a control that reports twice is caught at the step that did
        // it.
        reports.clear();
        s.act();
        EXPECT_TRUE(s.wrote()) << s.what;
        EXPECT_EQ(reports.size(), 1) << s.what;
    }
    for (const char* name : {"efSiAutoswitchSek", "stSiAnimationEnd", "rbSiAutoSwitchEnd(0)"})
        EXPECT_TRUE(c<QWidget>(name)->isEnabled()) << name;

    // The advance page stays open for the next item, which shows its own values.
    c<QPushButton>("pbSiAnimation")->click();
    auto other = std::make_shared<cShowItem>();
    // None of the three radio buttons stands for 5, so filling has to clear the button left
    // checked by the previous item.
    other->autoSwitchEnd = 5;
    reports.clear();
    pane->selectShowItem(other);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(c<QStackedWidget>("plShowItem")->currentIndex(), 1);
    // The pane has let go of the first item, so later changes to it no longer reach this pane.
    EXPECT_EQ(item->aktuaObserverCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(
            c<QRadioButton>(QString("rbSiAutoSwitchEnd(%1)").arg(i).toUtf8())->isChecked());
    EXPECT_FALSE(c<QWidget>("efSiAutoswitchSek")->isEnabled());
    c<QPushButton>("pbSiAnimationOK")->click();
    EXPECT_EQ(c<QStackedWidget>("plShowItem")->currentIndex(), 0);
}

TEST_F(EditPrefsSectionsTest, RenamingACountdownItemRenamesItsCountdown) {
    pane->init(show);
    auto item = std::make_shared<cShowItem>();
    auto countdown = std::make_shared<cSCountdown>();
    item->objects = {countdown};
    pane->selectShowItem(item);
    c<QLineEdit>("efSiName")->setText("Pause");
    EXPECT_EQ(item->name, QString("Pause"));
    // The countdown keeps a name of its own, which has to follow the item's name in the same edit.
    EXPECT_EQ(countdown->itemname, QString("Pause"));
}

TEST_F(EditPrefsSectionsTest, TheLayoutButtonAsksBeforeTheItemGetsALayoutOfItsOwn) {
    pane->init(show);
    auto item = std::make_shared<cShowItem>();
    pane->selectShowItem(item);
    auto* button = c<BevelButton>("bbVorlage");
    EXPECT_EQ(button->text(), QString("Standard"));
    EXPECT_EQ(button->rows(),
              (QStringList{"Bearbeiten ...", "Auf Standard setzen", "-", "Vorlage laden..."}));
    EXPECT_EQ(button->MenuValue, 2);

    // Declining creates no layout and opens no editor, yet one report is still sent.
    dialogs().answerNext(1);
    button->chooseRow(0);
    EXPECT_FALSE(item->Layout);
    EXPECT_TRUE(editors.made.empty());
    EXPECT_EQ(button->text(), QString("Standard"));
    EXPECT_EQ(reports, (QList<Report>{{true, false, false}}));

    dialogs().answerNext(0);
    button->chooseRow(0);
    ASSERT_TRUE(item->Layout);
    // The item gets a separate layout; if it shared the show's, editing it would change every item
    // that uses the template.
    EXPECT_NE(item->Layout, show->vorl);
    ASSERT_EQ(editors.made.size(), 1u);
    EXPECT_EQ(editors.items.value(0), item);
    EXPECT_EQ(editors.made[0]->title, QString("Folien-Darstellung bearbeiten"));
    EXPECT_EQ(button->text(), QString("Eigene"));
    EXPECT_EQ(pane->wvorl(), nullptr);

    // Set directly on the item to show that the reset removes its background along with its
    // layout.
    item->background = std::make_shared<csBackground>();
    dialogs().answerNext(0);
    button->chooseRow(1);
    EXPECT_FALSE(item->Layout);
    EXPECT_FALSE(item->background);
    auto* chooser = c<cvBackSelect>("cvBackSelSI");
    EXPECT_FALSE(chooser->back);
    EXPECT_EQ(chooser->vlback, show->vorl->back);
    EXPECT_EQ(button->text(), QString("Standard"));
}

} // namespace
